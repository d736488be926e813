/*
 * Shows a short-lived picture that touches nothing: the constructor picks the track, makes the
 * body inert and starts a timer as long as that track, and updates only run the timer until it
 * hides and removes the entity.
 */
#include "gameplay/objects/afterimages.h"

#include "gameplay/objects/particlebody.h"
#include "physics/phys.h"
#include "gameplay/player/playerpresence.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

AfterImages::AfterImages(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                         const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  surface->flip(FLIP_HORIZONTAL, getArg("flip", false));
  const std::string track = getArg("track", "default");
  double length = 0.0;
  if (surface->animation) {
    surface->animation->setTrack(track, false, true, false);
    // Without an animation the length stays 0, so the timer has no time to run.
    length = surface->animation->trackLength(track);
  }
  life_.registerTimer(LIFE_TIMER, length, [this] {
    surface_->visible = false;
    removeEntity();
  });

  PhysicalProperties* body = surface->body;
  MakeInertParticle(body);
  body->affectedByDynamicStoppers = false;
  body->gravity = false;
  body->resolveOptOut = true;
  bbScaleX(0.0f);
  bbScaleY(0.0f);
  SetCustomSoundWhenDies(0);
  spawnLoot(false);
  setOverrideDeath(true);
  if (hasArg("vx") && hasArg("vy")) {
    setVelocityX(getArg("vx", 0.0f));
    setVelocityY(getArg("vy", 0.0f));
    bindDirectionToSpeed(false);
    // Replaces the facing set from "flip" above; without a player that earlier facing stays.
    if (player != nullptr) surface->flip(FLIP_HORIZONTAL, player->surface()->flipped(FLIP_HORIZONTAL));
  }
  life_.restart(LIFE_TIMER);
}

void AfterImages::updateEntity(double dt) { life_.reduceTick(dt); }

} // namespace Velkor
