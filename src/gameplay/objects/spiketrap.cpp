/*
 * Links a room-wide event to the movement of a block. The event handler only flips moving_ and
 * plays the sound; the next updateEnemy turns the flag into a track and a vertical speed. Contact
 * takes a separate path through collidedWithPlayer, whatever the flag says.
 */
#include "gameplay/objects/spiketrap.h"

#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/player/playerpresence.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

namespace {
// Drawn above what surrounds it.
constexpr float RAISE = 0.05f;
} // namespace

SpikeTrap::SpikeTrap(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events,
                     ItemSpawner* spawner)
    : Enemy(surface, id, player, audio, events, spawner, 1, 0.0f, 0.0f, false, false, false) {
  events_->subscribe<Event::TrapTriggered>(this);
  surface_->translate(AXIS_Z, surface_->translation(AXIS_Z) + RAISE);
  // It sinks through floors; its touch kills instead of hurting.
  surface_->body->resolveStatic = false;
  surface_->body->damagesPlayer = false;
  surface_->hideInStaticRender = false;
}

// The constructor handed this to the aggregator, so the subscription must end before the object
// does.
SpikeTrap::~SpikeTrap() { events_->unsubscribe<Event::TrapTriggered>(this); }

void SpikeTrap::handle(const Event::TrapTriggered&) {
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::SPIKE_TRAP, 1.0f, true);
  moving_ = !moving_;
}

void SpikeTrap::updateEnemy(Surface*, Surface*, const Point*, Vector2*, double) {
  if (surface_->animation) surface_->animation->setTrack(moving_ ? "moving" : "default", false, true, false);
  // Written on every update, so a vertical speed set elsewhere lasts only until the next one.
  surface_->body->velocity.y = moving_ ? SINK_SPEED : 0.0f;
}

void SpikeTrap::collidedWithPlayer(Surface*, Point*) {
  if (player_ != nullptr) player_->tryKill(true);
}

} // namespace Velkor
