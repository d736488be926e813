#pragma once

#include "gameplay/enemies/ai.h"
#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A harmless bird: it stands about, looks round, walks and hops a little, and sooner or later
// flies off and is gone; a touch of the player makes it fly at once.
class Bird : public NativeEntity {
public:
  enum class EntityState { Start = 0, Idle = 1, Looking = 2, Walking = 3, SmallJump = 4, Flying = 5 };
  enum class EntityEvent { Start = 0, Fly = 1, Look = 2, Walk = 3, Jump = 4, BackToIdle = 5 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  Bird(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
       const std::string& levelFile);

  void collidedWithPlayer(Surface* self, Point* distance) override;
  Machine::Table createStateTable();
  EntityState state() const { return machine_.currentState(); }

protected:
  void updateEntity(double dt) override;

private:
  // A draw of -1 (below 0.5) or +1.
  float drawSide() const;
  void setTrack(const std::string& track);
  // "fly" while falling, else the state's own track.
  void showFallingOr(const std::string& track);
  void setFlight(bool free);

  // A state that faces by the player and plays a storyboard.
  class SteeredState : public FSM::OwnedState<Machine, Bird> {
  public:
    SteeredState(Bird* owner, PlayerPresence* player);

  protected:
    AI ai_;
    Storyboard story_;
  };

  class IdleState : public SteeredState {
  public:
    using SteeredState::SteeredState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  class SmallJumpState : public SteeredState {
  public:
    using SteeredState::SteeredState;
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    double hopTime_ = 0.0;
    float side_ = 0.0f;
    // Drawn on every hop and kept, though nothing reads it: later draws stay in step.
    float unusedHop_ = 0.0f;
  };

  class WalkingState : public SteeredState {
  public:
    using SteeredState::SteeredState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  class LookingState : public FSM::OwnedState<Machine, Bird> {
  public:
    explicit LookingState(Bird* owner) : OwnedState(owner), story_(nullptr) {}
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Storyboard story_;
  };

  class FlyingState : public SteeredState {
  public:
    using SteeredState::SteeredState;
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    float side_ = 0.0f;
    double flightTime_ = 0.0;
  };

  IdleState idleState_;
  SmallJumpState smallJumpState_;
  WalkingState walkingState_;
  LookingState lookingState_;
  FlyingState flyingState_;
  Machine machine_;
};

} // namespace Velkor
