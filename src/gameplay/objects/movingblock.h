#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"

#include <cstdint>
#include <string>

namespace Velkor {

// A puzzle block (behaviour 29) that stands out of its socket, solid, until the script
// message "totem-puzzle-solved" names its puzzle: then the screen shakes and it moves in,
// after which it no longer blocks. A puzzle the profile records as solved builds it in.
class MovingBlock : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static constexpr const char* EVT_TOTEM_PUZZLE_SOLVED = "totem-puzzle-solved";
  static constexpr const char* SOLVED_SUFFIX = "_solved";

  enum class EntityState : int32_t { START = 0, OUT = 1, MOVING_IN = 2, IN = 3 };
  enum class EntityEvent : int32_t { PLACED = 0, SOLVED_NOW = 1, ALREADY_SOLVED = 2, MOVED_IN = 3 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  class OutState : public FSM::OwnedState<Machine, MovingBlock> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
  };

  class MovingInState : public FSM::OwnedState<Machine, MovingBlock> {
  public:
    explicit MovingInState(MovingBlock* block);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    int timerId_ = 1;
    AggregateTimer timers_;
  };

  class InState : public FSM::OwnedState<Machine, MovingBlock> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
  };

  MovingBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
              const std::string& levelFile);
  ~MovingBlock() override;

  Machine::Table createStateTable();
  void handle(const Event::ScriptEvent& event) override;

  EntityState state() const { return machine_.currentState(); }
  // Empty when the block was placed without one.
  const std::string& puzzle() const { return puzzle_; }

protected:
  void updateEntity(double dt) override;

private:
  void setTrack(const std::string& track);
  void setSolid(bool solid);

  InState in_;
  OutState out_;
  MovingInState movingIn_;
  Machine machine_;
  std::string puzzle_;
  // An empty name is a name: only a block placed without one matches no message.
  bool hasPuzzle_ = false;
};

} // namespace Velkor
