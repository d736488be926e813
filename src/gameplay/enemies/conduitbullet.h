#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A bullet of the conduit: at rest for 0.1 s, then a straight flight through everything,
// dropping a fading copy of itself each frame; the shield turns it back once and leaves it
// harmless. Gone 3 s after it was made. Copies ("fadeout") stay put and fade.
class ConduitBullet : public NativeEntity {
public:
  enum class EntityState { Start = 0, Default = 1, FadeOut = 2 };
  enum class EntityEvent { Start = 0, FadeOut = 1 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  ConduitBullet(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                const std::string& levelFile);

  Machine::Table createStateTable();
  EntityState state() const { return machine_.currentState(); }
  bool deflected() const { return blocked_; }
  bool fadeCopy() const { return fadeout_; }

protected:
  void updateEntity(double dt) override;
  void onAttackBlocked() override;

private:
  class DefaultState : public FSM::OwnedState<Machine, ConduitBullet> {
  public:
    explicit DefaultState(ConduitBullet* owner);
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    void dropCopy();

    Storyboard story_;
    AggregateTimer timers_;
  };

  class FadeOutState : public FSM::OwnedState<Machine, ConduitBullet> {
  public:
    explicit FadeOutState(ConduitBullet* owner) : OwnedState(owner), story_(nullptr) {}
    void enter(Machine* machine) override;
    void update(double dt) override;

  private:
    Storyboard story_;
  };

  bool blocked_ = false;
  float vx_ = 0.0f;
  float vy_ = 0.0f;
  bool fadeout_ = false;
  DefaultState defaultState_;
  FadeOutState fadeOutState_;
  Machine machine_;
};

} // namespace Velkor
