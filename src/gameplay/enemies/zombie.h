#pragma once

#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A creature hidden in the ground until the player comes within 10 cells across and 8 up or
// down; it then rises and shuffles after the player for the rest of its life, bursting into
// flames when killed.
class Zombie : public NativeEntity {
public:
  enum class EntityState { Start = 0, Hiding = 1, Appearing = 2, Walking = 3 };
  enum class EntityEvent { PlayerNear = 0, Appeared = 1, Start = 2 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  Zombie(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
         const std::string& levelFile);

  Machine::Table createStateTable();
  EntityState state() const { return machine_.currentState(); }

protected:
  void updateEntity(double dt) override;
  void onDeath() override;

private:
  class HidingState : public FSM::OwnedState<Machine, Zombie> {
  public:
    using OwnedState::OwnedState;
    void update(double dt) override;
  };

  class AppearingState : public FSM::OwnedState<Machine, Zombie> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  class WalkingState : public FSM::OwnedState<Machine, Zombie> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  // The player less the zombie, in grid cells between centres.
  Point toPlayer() const;
  // Turns toward the player and walks that way.
  void walkTowardPlayer();

  Storyboard storyboard_;
  HidingState hidingState_;
  AppearingState appearingState_;
  WalkingState walkingState_;
  Machine machine_;
};

} // namespace Velkor
