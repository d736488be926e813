/*
 * Sets up a static hazard purely through body flags: it has no update or collision code of its
 * own, so contact and damage are left to the physics and the base class.
 */
#include "gameplay/objects/blockingslime.h"

#include "render/surface.h"

namespace Velkor {

BlockingSlime::BlockingSlime(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                             const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayerSword = false;
  body->interactsWithPlayer = true;
  body->damagesPlayer = true;
  body->resolveStatic = true;
  body->baseDamage = DAMAGE;
  body->resolveOptOut = true;
  body->needsUpdate = false;
  surface_->hideInStaticRender = false;
}

} // namespace Velkor
