/*
 * Flips a flag on each TrapTriggered event and chooses the sprite's track from that flag on every
 * update, so the event handler itself leaves the animation alone.
 */
#include "gameplay/objects/trapmechanics.h"

#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

TrapMechanics::TrapMechanics(Surface* surface, int id, EventAggregator* hub)
    : InteractiveObject(id), surface_(surface), hub_(hub) {
  hub_->subscribe<Event::TrapTriggered>(this);
}

// The hub is used again here, so it has to outlive this object.
TrapMechanics::~TrapMechanics() { hub_->unsubscribe<Event::TrapTriggered>(this); }

void TrapMechanics::handle(const Event::TrapTriggered&) { moving_ = !moving_; }

void TrapMechanics::update(double) {
  // Unforced: the track restarts only when the state changed.
  if (surface_->animation) surface_->animation->setTrack(moving_ ? "moving" : "default", false, true, false);
}

} // namespace Velkor
