/*
 * Throws a short-lived particle with a start speed from its arguments and flickers it until its
 * life runs out. Two timers ticked by updateEntity do the work: one flips visibility and restarts
 * itself, the other hides and removes the entity.
 */
#include "gameplay/objects/blinkparticle.h"

#include "gameplay/objects/particlebody.h"
#include "physics/phys.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

BlinkParticle::BlinkParticle(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                             const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  blink_.registerAndStart(BLINK_TIMER, BLINK_SECONDS, [this] {
    surface_->visible = !surface_->visible;
    blink_.restart(BLINK_TIMER);
  });
  surface->flip(FLIP_HORIZONTAL, getArg("flip", false));

  PhysicalProperties* body = surface->body;
  MakeInertParticle(body);
  body->affectedByDynamicStoppers = false;
  body->gravity = true;
  body->resolveOptOut = true;
  body->type = SCRIPT_TYPE;
  SetCustomSoundWhenDies(0);
  spawnLoot(false);
  setOverrideDeath(true);
  bindDirectionToSpeed(false);

  setVelocityX(getArg("vx", 0.0f));
  setVelocityY(getArg("vy", 0.0f));
  // Without an animation the life stays at 0 seconds. With one, a "default" track of 0.3 s allows
  // about six flips.
  double length = 0.0;
  if (surface->animation) {
    surface->animation->setTrack(getArg("track", "default"), false, true, false);
    length = surface->animation->trackLength("default");
  }
  life_.registerAndStart(LIFE_TIMER, length, [this] {
    surface_->visible = false;
    removeEntity();
  });
}

// Life is ticked first, so that a particle removed in this very tick is not flipped back into view
// by the blink timer.
void BlinkParticle::updateEntity(double dt) {
  life_.reduceTick(dt);
  // Once gone it stays hidden.
  if (!removed) blink_.reduceTick(dt);
}

} // namespace Velkor
