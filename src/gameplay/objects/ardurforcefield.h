#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/fsm.h"
#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"

#include <cstdint>

namespace Velkor {

// A timed field (behaviours 19 to 21): off for the start delay "offset", then off and on in
// turn, each for "time" seconds. While on it is drawn and hurts the player on contact.
class ArdurForceField : public NativeEntity {
public:
  static constexpr int COUNTDOWN = 1;
  static constexpr float BASE_DAMAGE = 12.0f;
  static constexpr double DEFAULT_TIME = 1.0;
  static constexpr double DEFAULT_OFFSET = 0.0;

  enum class EntityState : int32_t { OFFSET = 0, ON = 1, OFF = 2 };
  enum class EntityEvent : int32_t { UNUSED = 0, DELAY_DONE = 1, PHASE_DONE = 2 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  // A phase with a countdown of its own that sends `done` when it runs out.
  class PhaseState : public FSM::OwnedState<Machine, ArdurForceField> {
  public:
    PhaseState(ArdurForceField* owner, double seconds, EntityEvent done);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    AggregateTimer timers_;
    EntityEvent done_;
  };

  class OnState : public PhaseState {
  public:
    OnState(ArdurForceField* owner, double seconds) : PhaseState(owner, seconds, EntityEvent::PHASE_DONE) {}
    void enter(Machine* machine) override;
  };

  class OffState : public PhaseState {
  public:
    OffState(ArdurForceField* owner, double seconds) : PhaseState(owner, seconds, EntityEvent::PHASE_DONE) {}
    void enter(Machine* machine) override;
  };

  class OffsetState : public PhaseState {
  public:
    OffsetState(ArdurForceField* owner, double seconds) : PhaseState(owner, seconds, EntityEvent::DELAY_DONE) {}
  };

  ArdurForceField(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                  const std::string& levelFile, const Point& boxScale);

  Machine::Table createStateTable();
  EntityState state() const { return machine_.currentState(); }

protected:
  void updateEntity(double dt) override;

private:
  void setOn(bool on);

  OnState on_;
  OffState off_;
  OffsetState offset_;
  Machine machine_;
};

} // namespace Velkor
