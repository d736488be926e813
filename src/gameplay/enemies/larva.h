#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A slow grub crawling to and fro along the floor, turning back whenever something stops it;
// killed, it writhes for 0.6 s, still hurting, and bursts into a green splatter. It drops no
// loot and does not count as a kill.
class Larva : public NativeEntity {
public:
  enum class EntityState { Start = 0, MovingLeft = 1, MovingRight = 2, Writhe = 3 };
  enum class EntityEvent { Start = 0, TurnLeft = 1, TurnRight = 2, Die = 3 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  Larva(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
        const std::string& levelFile);

  Machine::Table createStateTable();
  EntityState state() const { return machine_.currentState(); }

protected:
  void updateEntity(double dt) override;
  void onDeath() override;

private:
  // Crawling one way (direction -1 left, +1 right): turns back once the physics stopped it.
  class MovingState : public FSM::OwnedState<Machine, Larva> {
  public:
    MovingState(Larva* owner, float direction, EntityEvent turn)
        : OwnedState(owner), direction_(direction), turn_(turn) {}
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    float direction_;
    EntityEvent turn_;
    Machine* machine_ = nullptr;
  };

  class WritheState : public FSM::OwnedState<Machine, Larva> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  void burst();

  AggregateTimer writheTimer_;
  // The speed the crawl expects; 0 means the physics stopped it.
  float lastSpeed_ = 0.0f;
  MovingState movingLeftState_;
  MovingState movingRightState_;
  WritheState writheState_;
  Machine machine_;
};

} // namespace Velkor
