#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"
#include "scriptvalues/scriptevents.h"

#include <string>

namespace Velkor {

// A spike of a boss arena: hidden and harmless until a script sends "spike-spawn" (naming it,
// or no spike); it then rumbles for 3 s with the screen shaking, rises, and stands solid and
// harmful until "spike-despawn" lowers it again.
class BossSpike : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  enum class EntityState { Hidden = 0, Rumble = 1, Damage = 2, Gone = 3 };
  enum class EntityEvent { Spawn = 0, Risen = 1, Despawn = 2, Retracted = 3 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  static const std::string EVT_SPIKE_SPAWN;
  static const std::string EVT_SPIKE_DESPAWN;

  BossSpike(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
            const std::string& levelFile);
  ~BossSpike() override;

  using NativeEntity::handle;
  void handle(const Event::ScriptEvent& event) override;
  Machine::Table createStateTable();

  const std::string& spikeId() const { return id_; }
  EntityState state() const { return machine_.currentState(); }

protected:
  void updateEntity(double dt) override;

private:
  // The warning and the rise.
  class RumbleState : public FSM::OwnedState<Machine, BossSpike> {
  public:
    explicit RumbleState(BossSpike* owner);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    int rumbleTimer_ = 1;
    int riseTimer_ = 2;
    double rumbleDuration_ = 3.0;
    AggregateTimer timers_;
  };

  // Up: solid, and harmful by the player's armour.
  class DamageState : public FSM::OwnedState<Machine, BossSpike> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  // Sinking.
  class GoneState : public FSM::OwnedState<Machine, BossSpike> {
  public:
    explicit GoneState(BossSpike* owner);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    int sinkTimer_ = 1;
    AggregateTimer timers_;
  };

  // Whether a "spike-spawn" payload names this spike; a payload that names no spike in a
  // usable way matches none, with a warning.
  bool named(const Scripting::LuaMember* payload) const;
  void setTrack(const std::string& track);
  // 2 x the player's armour level + 4.
  float contactDamage() const;

  std::string id_;
  RumbleState rumbleState_;
  DamageState damageState_;
  GoneState goneState_;
  Machine machine_;
};

} // namespace Velkor
