/*
 * An enemy without knockback or movement code: outside hit stun, each frame merely sets its track
 * again.
 */
#include "gameplay/enemies/dummy.h"

#include "gameplay/enemies/bodypreset.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

Dummy::Dummy(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events,
             ItemSpawner* spawner)
    : Enemy(surface, id, player, audio, events, spawner, HIT_POINTS, 0.0f, 0.0f, false, false, false) {
  // Runs after the base constructor, so the preset has the last word on the body.
  BodyPreset::Drifter(surface->body);
}

void Dummy::updateEnemy(Surface* self, Surface*, const Point*, Vector2*, double) {
  if (isControllable() && self->animation) self->animation->setTrack("default", false, true, false);
}

} // namespace Velkor
