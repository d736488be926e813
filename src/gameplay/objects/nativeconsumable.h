#pragma once

#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"

#include <cstdint>
#include <string>

namespace Velkor {

// The base of map entities collected once by touch (a body of script type 2): the profile
// records the key (when there is one), the kind gives its reward, and the item goes. An item
// whose key the profile holds as true is gone as the room is built.
class NativeConsumable : public NativeEntity {
public:
  static constexpr int32_t COLLECTOR_TYPE = 2;
  static constexpr float DROP_FRICTION = 0.1f;
  static constexpr float DROP_MASS = 1.0f;

  enum class EntityState : int32_t { INITIAL = 0, WAITING = 1, CONSUMED = 2 };
  enum class EntityEvent : int32_t { CONSUME = 0, READY = 1, TOUCHED = 2 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  class ConsumedState : public FSM::OwnedState<Machine, NativeConsumable> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
  };

  void onCollide(PhysicalProperties* own, PhysicalProperties* other) override;
  Machine::Table createStateTable();

  EntityState state() const { return fsm_.currentState(); }
  const std::string& persistentKey() const { return persistentKey_; }

protected:
  // An empty key: the item comes back every time the room is built.
  NativeConsumable(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                   const std::string& levelFile, const std::string& persistentKey);

  void updateEntity(double dt) override;
  // The reward, once, after the key is recorded and before the item goes.
  virtual void onConsumed() = 0;

private:
  std::string persistentKey_;
  ConsumedState consumedState_;
  Machine fsm_;
};

} // namespace Velkor
