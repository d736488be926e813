/*
 * Keeps a block in step with the switch state: the event only stores the new state, and the next
 * update turns it into collision flags and opacity.
 */
#include "gameplay/objects/activatorblocks.h"

#include "physics/phys.h"
#include "render/surface.h"

namespace Velkor {

ActivatorBlock::ActivatorBlock(Surface* surface, int id, EventAggregator* events, bool state)
    : InteractiveObject(id), surface_(surface), state_(state), events_(events) {
  events_->subscribe<Event::ActivatorStateChanged>(this);
}

ActivatorBlock::~ActivatorBlock() { events_->unsubscribe<Event::ActivatorStateChanged>(this); }

void ActivatorBlock::update(double) {
  // Asked here and not in the constructor, where the pure virtual getBlockMode() has no override
  // yet.
  const bool solid = getBlockMode(state_) == SOLID;
  if (PhysicalProperties* body = surface_->body) {
    body->resolveDynamic = solid;
    body->resolveStatic = solid;
  }
  surface_->alpha(solid ? 1.0f : PASSABLE_ALPHA);
}

void ActivatorBlock::handle(const Event::ActivatorStateChanged& event) { state_ = event.state; }

} // namespace Velkor
