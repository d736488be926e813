/*
 * Runs a barrier as a two-way switch on a state machine. Script messages go from handle through
 * the base's trigger filter and come back to triggerRespond or triggerInitial, which toggle the
 * machine. Entering a state calls setClosed, where the surface and body are changed. The object
 * listens from the end of its constructor to its destructor.
 */
#include "gameplay/objects/poisonlock.h"

#include "core/gamecontext.h"
#include "render/surface.h"

namespace Velkor {

void PoisonLock::EnabledState::enter(Machine*) { owner_->setClosed(true); }

void PoisonLock::DisabledState::enter(Machine*) { owner_->setClosed(false); }

PoisonLock::PoisonLock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                       const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), enabled_(this), disabled_(this),
      machine_(createStateTable(), EntityState::START) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayerSword = false;
  body->baseDamage = BASE_DAMAGE;
  // Saw blades and walkers on guides pass through.
  body->typeWhitelist.insert(GUIDED_TYPE);
  body->resolveOptOut = true;
  // Leaves START for DISABLED, whose enter opens the barrier. START has no TOGGLE edge, so this
  // comes before the subscription that can bring triggers in.
  machine_.trigger(EntityEvent::DISABLE);
  context_->events->subscribe<Event::ScriptEvent>(this);
}

// The event bus was given this object as a listener, so it must be taken off before the object is
// gone.
PoisonLock::~PoisonLock() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

PoisonLock::Machine::Table PoisonLock::createStateTable() {
  using Edges = Machine::Edges;
  return Machine::Table{
      {EntityState::START,
       {Edges{{EntityEvent::ENABLE, EntityState::ENABLED}, {EntityEvent::DISABLE, EntityState::DISABLED}}, nullptr}},
      {EntityState::ENABLED,
       {Edges{{EntityEvent::DISABLE, EntityState::DISABLED}, {EntityEvent::TOGGLE, EntityState::DISABLED}}, &enabled_}},
      {EntityState::DISABLED,
       {Edges{{EntityEvent::ENABLE, EntityState::ENABLED}, {EntityEvent::TOGGLE, EntityState::ENABLED}}, &disabled_}},
  };
}

void PoisonLock::handle(const Event::ScriptEvent& event) { handleTriggers(event, KIND); }

void PoisonLock::triggerRespond(const Event::ScriptEvent&, const std::string&) {
  machine_.trigger(EntityEvent::TOGGLE);
}

void PoisonLock::triggerInitial(const Event::ScriptEvent&, bool activated) {
  // A toggle from the open starting state closes the barrier; with activated false the state stays
  // as it is.
  if (activated) machine_.trigger(EntityEvent::TOGGLE);
}

void PoisonLock::updateEntity(double dt) { machine_.update(dt); }

// Visibility, damage and solidity change together, so the barrier cannot be invisible yet harmful,
// or drawn yet passable. The body must exist, as it is not tested here.
void PoisonLock::setClosed(bool closed) {
  surface_->visible = closed;
  PhysicalProperties* body = surface_->body;
  body->damagesPlayer = closed;
  body->interactsWithPlayer = closed;
  body->resolveDynamic = closed;
  body->resolveStatic = closed;
}

} // namespace Velkor
