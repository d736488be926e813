/*
 * Declares a barrier whose open or closed condition lives in a state machine and is carried out by
 * two small state objects that call back into their owner. Trigger messages arrive through handle
 * and reach the machine by way of the two overridden trigger hooks.
 */
#pragma once

#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"

#include <cstdint>

namespace Velkor {

// A barrier (behaviour 22) that starts open and flips on every poison trigger whose box
// overlaps it: closed it is drawn, solid and hurts on contact.
class PoisonLock : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  // Joined to the trigger prefix of the base, so the barrier answers "__trigger-poison".
  static constexpr const char* KIND = "poison";
  // Set once on the body; it takes effect while damagesPlayer is on, which setClosed allows in the
  // closed state alone.
  static constexpr float BASE_DAMAGE = 1.0f;
  static constexpr int32_t GUIDED_TYPE = 1000;

  // No edge leads back to START, so once the constructor has left it the machine alternates
  // between the other two.
  enum class EntityState : int32_t { START = 0, ENABLED = 1, DISABLED = 2 };
  enum class EntityEvent : int32_t { ENABLE = 0, DISABLE = 1, TOGGLE = 2 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  class EnabledState : public FSM::OwnedState<Machine, PoisonLock> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
  };

  class DisabledState : public FSM::OwnedState<Machine, PoisonLock> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
  };

  PoisonLock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile);
  ~PoisonLock() override;

  Machine::Table createStateTable();
  void handle(const Event::ScriptEvent& event) override;
  EntityState state() const { return machine_.currentState(); }

protected:
  void updateEntity(double dt) override;
  void triggerRespond(const Event::ScriptEvent& event, const std::string& kind) override;
  void triggerInitial(const Event::ScriptEvent& event, bool activated) override;

private:
  void setClosed(bool closed);

  // Both states are declared ahead of machine_, so they are built before it and destroyed after
  // it; its table holds their addresses.
  EnabledState enabled_;
  DisabledState disabled_;
  Machine machine_;
};

} // namespace Velkor
