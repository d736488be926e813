/*
 * Queues the whole burst in the constructor as storyboard steps, which updateEntity then moves
 * forward by ticking.
 */
#include "gameplay/objects/explosion.h"

#include "gameplay/objects/particlebody.h"
#include "physics/phys.h"
#include "render/surface.h"

namespace Velkor {

Explosion::Explosion(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                     const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), story_(surface) {
  // The steps hold this; the storyboard is a member and so ends with the burst.
  story_.then([this] { surface_->visible = true; })
      .play("explode")
      .track("post_explode")
      .then([this] {
        surface_->visible = false;
        removeEntity();
      });
  PhysicalProperties* body = surface->body;
  MakeInertParticle(body);
  body->affectedByDynamicStoppers = false;
  body->gravity = false;
  body->type = SCRIPT_TYPE;
  SetCustomSoundWhenDies(0);
  spawnLoot(false);
  // The first storyboard step undoes this when it runs.
  surface->visible = false;
}

void Explosion::updateEntity(double dt) { story_.tick(dt); }

} // namespace Velkor
