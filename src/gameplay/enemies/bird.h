#pragma once

#include "gameplay/enemies/ai.h"
#include "gameplay/enemies/fsm.h"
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

  Bird(Surface* surface, int id, Player* player, GameContext* context, ItemSpawner* spawner,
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

  class IdleState : public Machine::StateAdapter {
  public:
    IdleState(Bird* owner, Player* player);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Bird* owner_;
    AI ai_;
    Storyboard story_;
  };

  class SmallJumpState : public Machine::StateAdapter {
  public:
    SmallJumpState(Bird* owner, Player* player);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Bird* owner_;
    AI ai_;
    double hopTime_ = 0.0;
    float side_ = 0.0f;
    // Drawn on every hop and kept, though nothing reads it: later draws stay in step.
    float unusedHop_ = 0.0f;
    Storyboard story_;
  };

  class WalkingState : public Machine::StateAdapter {
  public:
    WalkingState(Bird* owner, Player* player);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Bird* owner_;
    AI ai_;
    Storyboard story_;
  };

  class LookingState : public Machine::StateAdapter {
  public:
    explicit LookingState(Bird* owner) : owner_(owner), story_(nullptr) {}
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Bird* owner_;
    Storyboard story_;
  };

  class FlyingState : public Machine::StateAdapter {
  public:
    FlyingState(Bird* owner, Player* player);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Bird* owner_;
    AI ai_;
    Storyboard story_;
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
