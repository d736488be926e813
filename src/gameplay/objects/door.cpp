/*
 * Moves the door's animation from "idle_start" through "triggered" to "idle_stop". The steps are
 * taken in onCollide while the body is activated, whereas update only adds up the time that the
 * last step waits for.
 */
#include "gameplay/objects/door.h"

#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

Door::Door(Surface* surface, int id, AudioPlayer* audio)
    : InteractiveObject(id), audio_(audio), surface_(surface),
      openDuration_(surface->animation ? surface->animation->trackLength("triggered") : 0.0) {
  surface_->body->owner = this;
  if (surface_->animation) surface_->animation->setTrack("idle_start", false, true, false);
}

void Door::update(double dt) {
  if (surface_->body->activated) elapsed_ += dt;
}

void Door::onCollide(PhysicalProperties* self, PhysicalProperties*) {
  Animation* animation = surface_->animation.get();
  if (!self->activated || animation == nullptr) return;
  // One name is read for the whole call, so a contact makes at most one step, and the last one
  // needs a later contact.
  const std::string track = animation->currentTrack();
  if (track == "idle_start") {
    if (audio_ != nullptr) audio_->playSoundFx(Sounds::OPEN_CHEST, 1.0f, true);
    animation->setTrack("triggered", false, true, false);
  } else if (track == "triggered" && elapsed_ >= openDuration_) {
    animation->setTrack("idle_stop", false, true, false);
  }
}

} // namespace Velkor
