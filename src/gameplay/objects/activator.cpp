#include "gameplay/objects/activator.h"

#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

Activator::Activator(Surface* surface, int id, Surface* playerSurface, AudioPlayer* audio, EventAggregator* events)
    : InteractiveObject(id), surface_(surface), playerSurface_(playerSurface), audio_(audio), events_(events) {
  if (PhysicalProperties* body = surface->body) {
    body->owner = this;
    // Nothing is pushed out of a switch; it hears of the contacts other bodies start.
    body->resolveDynamic = false;
    body->signal = Physics::SIGNAL_ON;
  }
  stunTimer_.onDone([this] {
    stunned_ = false;
    stunTimer_.disable();
  });
  stunTimer_.disable();
  events_->subscribe<Event::ActivatorStateChanged>(this);
}

// The room clears the body's owner itself, and frees the surface before the object.
Activator::~Activator() { events_->unsubscribe<Event::ActivatorStateChanged>(this); }

void Activator::update(double dt) {
  stunTimer_.remove(dt);
  if (!surface_->animation) return;
  const char* track = stunned_ ? "stun" : state_ ? "off" : "on";
  surface_->animation->setTrack(track, false, true, false);
}

void Activator::onCollide(PhysicalProperties*, PhysicalProperties* other) {
  if (stunned_ || !other->activated) return;
  const bool weapon = other->interactionType == PLAYER_WEAPON;
  if (!weapon && other->interactionType != PLAYER_ARROW) return;
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::SWITCH_BLOCK, 1.0f, true);
  state_ = !state_;
  stunned_ = true;
  stunTimer_.enable();
  stunTimer_.reset();
  if (weapon) {
    PhysicalProperties* playerBody = playerSurface_ != nullptr ? playerSurface_->body : nullptr;
    if (playerBody != nullptr && playerBody->owner != nullptr) playerBody->owner->recoil(other);
  } else {
    // The arrow is spent on the switch.
    other->activated = false;
  }
  events_->publish(Event::ActivatorStateChanged{state_});
}

void Activator::handle(const Event::ActivatorStateChanged& event) { state_ = event.state; }

} // namespace Velkor
