#pragma once

#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// An arm lying in wait: it readies itself when the player comes within 5.5 cells on both
// axes and strikes as long as the player stays. Only while striking does it hurt or get hurt.
class GraspingArm : public NativeEntity {
public:
  enum class EntityState { Start = 0, Preparing = 1, Attacking = 2, Idle = 3 };
  enum class EntityEvent { Begin = 0, InRange = 1, OutOfRange = 2, Woken = 3 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  GraspingArm(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
              const std::string& levelFile);

  Machine::Table createStateTable();
  EntityState state() const { return machine_.currentState(); }
  bool playerNear() const;

protected:
  void updateEntity(double dt) override;
  void onDeath() override;

private:
  void configure(bool armed);
  // The phase's last step: on when the player is still in range, else back to idle.
  void nextPhase(Machine* machine);

  class PreparingState : public FSM::OwnedState<Machine, GraspingArm> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  class AttackingState : public FSM::OwnedState<Machine, GraspingArm> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  class IdleState : public FSM::OwnedState<Machine, GraspingArm> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  Storyboard idleStory_;
  Storyboard prepareStory_;
  Storyboard attackStory_;
  PreparingState preparingState_;
  AttackingState attackingState_;
  IdleState idleState_;
  Machine machine_;
};

} // namespace Velkor
