/*
 * Pushes the player through carriedVelocity while the belt itself stays put. The constructor sets
 * the body's flags and starts the running track; updateEntity then tests the zone on each call and
 * leaves the player's own velocity alone.
 */
#include "gameplay/objects/conveyor.h"

#include "physics/culling.h"
#include "gameplay/player/playerpresence.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

Conveyor::Conveyor(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                   const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayer = false;
  body->interactsWithPlayerSword = false;
  body->damagesPlayer = false;
  body->resolveDynamic = true;
  body->resolveStatic = true;
  body->resolveOptOut = true;
  // The physics still integrates a body that opts out of pairs: the belt must not drift.
  body->gravity = false;
  body->velocity = Vector2();
  surface_->hideInStaticRender = false;
  if (surface_->animation) surface_->animation->setTrack("running", false, true, true);
}

void Conveyor::updateEntity(double) {
  if (player_ == nullptr) return;
  BoundingBox zone = ScaleBB(surface_->body->bb, ZONE_WIDTH, 1.0f);
  zone.y += ZONE_RISE;
  PhysicalProperties* carried = player_->getProperty();
  // Assigned, not added: two belts under the player still carry at CARRY_SPEED. A player in the
  // air gets nothing, even inside the zone.
  if (Culling().hasPartialOverlap(zone, carried->bb) && !player_->inAir()) carried->carriedVelocity.x = CARRY_SPEED;
}

} // namespace Velkor
