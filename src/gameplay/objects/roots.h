#pragma once

#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

#include <cstdint>
#include <string>

namespace Velkor {

// A solid barrier of roots (behaviour 38) that fire removes for good. A "dmg-fire" message
// whose box touches them, or a "burn" message naming their cell, sets them alight: they
// record it in the save at once, pass the fire to roots two cells away in the same publish,
// show four flames and 1.5 s later shake the screen and go. Burnt roots are gone on later
// visits.
class Roots : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static constexpr const char* EVT_DMG_FIRE = "dmg-fire";
  static constexpr const char* EVT_BURN = "burn";
  static constexpr const char* FLAG_PREFIX = "burnroot_";
  static const std::string FLAME;
  static constexpr int32_t TYPE_PASSES = 16;
  static constexpr double BURN_SECONDS = 1.5;
  static constexpr int SPREAD = 2;

  enum class EntityState : int32_t { START = 0, INTACT = 1, BURNING = 2 };
  enum class EntityEvent : int32_t { PLACED = 0, IGNITE = 1 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  class BurningState : public FSM::OwnedState<Machine, Roots> {
  public:
    explicit BurningState(Roots* roots) : OwnedState(roots), story_(nullptr) {}
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Storyboard story_;
  };

  Roots(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
        const std::string& levelFile);
  ~Roots() override;

  Machine::Table createStateTable();
  void lateInit() override;
  void handle(const Event::ScriptEvent& event) override;
  void burn();

  // The save flag of a cell.
  static std::string getKey(const Point& cell);
  static bool compare(const Point& a, const Point& b);
  // The roots' cell: the box centre rounded to whole cells.
  Point pos() const;
  EntityState state() const { return machine_.currentState(); }

protected:
  void updateEntity(double dt) override;

private:
  void handleFire(const Event::ScriptEvent& event);
  void handleBurn(const Event::ScriptEvent& event);

  BurningState burning_;
  Machine machine_;
};

} // namespace Velkor
