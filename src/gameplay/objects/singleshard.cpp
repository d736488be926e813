/*
 * Builds one shard from its arguments entirely in the constructor; no code here runs later, so the
 * body flags, track and starting velocity must all be set there.
 */
#include "gameplay/objects/singleshard.h"

#include "gameplay/objects/particlebody.h"
#include "physics/phys.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

SingleShard::SingleShard(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                         const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface->body;
  MakeInertParticle(body);
  body->affectedByDynamicStoppers = false;
  body->gravity = true;
  body->resolveOptOut = true;
  spawnLoot(false);
  bindDirectionToSpeed(false);
  // Without "vx" and "vy" both components start at 0, leaving the fall to gravity.
  setVelocityX(getArg("vx", 0.0f));
  setVelocityY(getArg("vy", 0.0f));
  if (surface->animation) surface->animation->setTrack(getArg("frame", "default"), false, true, false);
}

} // namespace Velkor
