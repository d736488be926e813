/*
 * Makes the body take no part in collisions and queues the flame's whole life on a storyboard,
 * which updateEntity advances.
 */
#include "gameplay/objects/rootfire.h"

#include "render/surface.h"

namespace Velkor {

RootFire::RootFire(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                   const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), story_(surface),
      persistent_(hasArg("persistent")) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayerSword = false;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  body->resolveStatic = false;
  body->resolveDynamic = false;
  surface_->hideInStaticRender = false;
  for (int i = 0; i < PLAYS; ++i) story_.play("default");
  // A persistent flame gets no dying steps, so nothing queued here ever removes it.
  if (persistent_) return;
  // The removal is queued last, so the entity stays until the dying tracks have had their turn.
  story_.playSkipLast("dies").track("dies_dummy").then([this] { removeEntity(); });
}

void RootFire::updateEntity(double dt) { story_.tick(dt); }

} // namespace Velkor
