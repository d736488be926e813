/*
 * Drives a block through two countdowns: the event starts the delay, its end starts the explosion,
 * and the end of that disables the block. The profile flag is read once at construction, where a
 * block already destroyed is disabled at once.
 */
#include "gameplay/objects/selfdestructingblock.h"

#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "physics/phys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

namespace {
// The explosion lasts as long as its track, or zero without an animation.
double ExplodeLength(Surface* surface) {
  return surface->animation ? surface->animation->trackLength("explode") : 0.0;
}
} // namespace

SelfDestructingBlock::SelfDestructingBlock(Surface* surface, int id, EventAggregator* events, Profile* profile,
                                           AudioPlayer* audio)
    : InteractiveObject(id), surface_(surface), events_(events), profile_(profile),
      explodeTimer_(ExplodeLength(surface)), audio_(audio) {
  events_->subscribe<Event::DestroyLockingBlocks>(this);
  if (surface_->body != nullptr) surface_->body->gravity = false;
  explodeTimer_.onDone([this] { disable(); });
  delayTimer_.onDone([this] { explode(); });
  delayTimer_.disable();
  // A key stored false counts as standing.
  if (profile_ != nullptr && profile_->getBoolean(key())) {
    disable();
  } else {
    explodeTimer_.disable();
  }
}

SelfDestructingBlock::~SelfDestructingBlock() { events_->unsubscribe<Event::DestroyLockingBlocks>(this); }

std::string SelfDestructingBlock::key() const {
  return (profile_ != nullptr ? profile_->checkpointArea() : std::string()) + KEY_SUFFIX;
}

void SelfDestructingBlock::update(double dt) {
  // Counted before the delay, so the step that ends the delay is not also charged to the explosion
  // it starts.
  explodeTimer_.remove(dt);
  delayTimer_.remove(dt);
}

void SelfDestructingBlock::handle(const Event::DestroyLockingBlocks&) {
  // Another event during the delay restarts it: a repeat after 0.3 s puts the explosion at 0.8 s.
  delayTimer_.reset();
  delayTimer_.enable();
}

void SelfDestructingBlock::explode() {
  // Saved as the explosion starts: leaving the room meanwhile still leaves it destroyed.
  if (profile_ != nullptr) profile_->setBoolean(key(), true, true);
  if (surface_->animation) surface_->animation->setTrack("explode", false, true, false);
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::BREAKING, 1.0f, false);
  explodeTimer_.reset();
  explodeTimer_.enable();
}

// Clears the collision flags itself, so the block is passable from this moment.
void SelfDestructingBlock::disable() {
  if (surface_->body != nullptr) {
    surface_->body->resolveDynamic = false;
    surface_->body->resolveStatic = false;
  }
  surface_->visible = false;
  removed = true;
}

} // namespace Velkor
