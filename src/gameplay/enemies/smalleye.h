#pragma once

#include "gameplay/enemies/ai.h"
#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A small flying eye: it fades in where it was made, chases the player for "lifetime"
// seconds through everything, then sinks and bursts. It drops nothing.
class SmallEyeArdur : public NativeEntity {
public:
  enum class EntityState { Start = 0, Default = 1, Attack = 2, Death = 3 };
  enum class EntityEvent { Start = 0, Attack = 1, Die = 2 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  SmallEyeArdur(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                const std::string& levelFile);

  Machine::Table createStateTable();
  EntityState state() const { return machine_.currentState(); }

protected:
  void updateEntity(double dt) override;
  void onDeath() override;

private:
  void arm(bool on);

  class DefaultState : public FSM::OwnedState<Machine, SmallEyeArdur> {
  public:
    explicit DefaultState(SmallEyeArdur* owner) : OwnedState(owner), story_(nullptr) {}
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Storyboard story_;
  };

  class AttackState : public FSM::OwnedState<Machine, SmallEyeArdur> {
  public:
    AttackState(SmallEyeArdur* owner, PlayerPresence* player);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    AI ai_;
    Storyboard story_;
    // A vertical wobble whose frequency stays 0: drawn and kept so later draws stay in step.
    double wobbleTime_ = 0.0;
    double wobbleAmplitude_ = 0.0;
  };

  class DeathState : public FSM::OwnedState<Machine, SmallEyeArdur> {
  public:
    explicit DeathState(SmallEyeArdur* owner) : OwnedState(owner), story_(nullptr) {}
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Storyboard story_;
  };

  DefaultState defaultState_;
  AttackState attackState_;
  DeathState deathState_;
  Machine machine_;
};

} // namespace Velkor
