/*
 * Builds an item that a three-state machine takes from placed to collected. The constructor sets
 * up the body, then either marks the item removed, when the profile already holds its key as true,
 * or moves the machine from INITIAL to WAITING. A contact with a collector body then leads to
 * CONSUMED, and entering that state records the key, gives the reward and removes the item.
 */
#include "gameplay/objects/nativeconsumable.h"

#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/surface.h"

namespace Velkor {

NativeConsumable::NativeConsumable(Surface* surface, int id, PlayerPresence* player, GameContext* context,
                                   ItemSpawner* spawner, const std::string& levelFile,
                                   const std::string& persistentKey)
    : NativeEntity(surface, id, player, context, spawner, levelFile), persistentKey_(persistentKey),
      consumedState_(this), fsm_(createStateTable(), EntityState::INITIAL) {
  PhysicalProperties* body = surface_->body;
  // Touch reaches the item through onCollide and the other body's type, so the player and sword
  // interactions stay off.
  body->interactsWithPlayer = false;
  body->interactsWithPlayerSword = false;
  body->damagesPlayer = false;
  body->resolveDynamic = false;
  body->resolveStatic = false;
  body->gravity = false;
  // A drop falls and lands; a placed item hangs where it was put.
  if (surface_->spawned) {
    body->gravity = true;
    body->resolveStatic = true;
    body->friction = DROP_FRICTION;
    body->mass = DROP_MASS;
  }

  const Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  // An empty key skips the lookup, so such an item is built afresh whatever the profile holds.
  if (!persistentKey_.empty() && profile != nullptr && profile->getBoolean(persistentKey_)) {
    removeEntity();
    return;
  }
  // WAITING has no state object, so no enter runs here. That matters because onConsumed is pure
  // virtual and must not be reached while the derived class is still unbuilt.
  fsm_.trigger(EntityEvent::READY);
}

NativeConsumable::Machine::Table NativeConsumable::createStateTable() {
  using Edges = Machine::Edges;
  // The table keeps the address of consumedState_, a member of this same object, so the state
  // lives as long as the machine that uses it.
  return Machine::Table{
      {EntityState::INITIAL,
       {Edges{{EntityEvent::CONSUME, EntityState::CONSUMED}, {EntityEvent::READY, EntityState::WAITING}}, nullptr}},
      {EntityState::WAITING, {Edges{{EntityEvent::TOUCHED, EntityState::CONSUMED}}, nullptr}},
      {EntityState::CONSUMED, {Edges{}, &consumedState_}},
  };
}

void NativeConsumable::onCollide(PhysicalProperties* own, PhysicalProperties* other) {
  Enemy::onCollide(own, other);
  // Several contacts of one step: the first moves the machine on, the rest find it consumed.
  if (other != nullptr && other->type == COLLECTOR_TYPE && fsm_.currentState() != EntityState::CONSUMED)
    fsm_.trigger(EntityEvent::TOUCHED);
}

void NativeConsumable::updateEntity(double dt) { fsm_.update(dt); }

void NativeConsumable::ConsumedState::enter(Machine*) {
  Profile* profile = owner_->player_ != nullptr ? owner_->player_->getProfile() : nullptr;
  if (!owner_->persistentKey_.empty() && profile != nullptr) profile->setBoolean(owner_->persistentKey_, true, false);
  owner_->onConsumed();
  owner_->removeEntity();
}

} // namespace Velkor
