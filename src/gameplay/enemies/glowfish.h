#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/ownedstate.h"
#include "gameplay/enemies/sunkencreature.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A harmless drifting glow that a body of script type 2 turns into a bulb fish after a
// second of materialising; one never touched fades out of the room after 20 s.
class GlowFish : public SunkenCreature {
public:
  enum class EntityState { Start = 0, Default = 1, Materialize = 2 };
  enum class EntityEvent { Begin = 0, Touched = 1 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;
  static constexpr int32_t WAKING_TYPE = 2;

  GlowFish(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
           const std::string& levelFile);

  Machine::Table createStateTable();
  EntityState state() const { return machine_.currentState(); }

protected:
  void updateEntity(double dt) override;
  void onDeath() override;
  void onTouch(PhysicalProperties* other) override;

private:
  class DefaultState : public FSM::OwnedState<Machine, GlowFish> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
  };

  class MaterializeState : public FSM::OwnedState<Machine, GlowFish> {
  public:
    explicit MaterializeState(GlowFish* owner);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Storyboard story_;
  };

  void turnIntoBulbFish();

  AggregateTimer lifetime_;
  DefaultState defaultState_;
  MaterializeState materializeState_;
  Machine machine_;
};

} // namespace Velkor
