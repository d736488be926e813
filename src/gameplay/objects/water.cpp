#include "gameplay/objects/water.h"

#include "render/surface.h"

namespace Velkor {

Water::Water(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile, const Point& scale)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface_->body;
  body->type = SCRIPT_TYPE;
  body->isLiquidOrGas = true;
  body->viscosity = VISCOSITY;
  body->g = GRAVITY;
  body->maxSpeedDown = MAX_SPEED_DOWN;
  body->maxSpeedUp = MAX_SPEED_UP;
  body->resolveOptOut = true;
  // The physics still integrates a body that opts out of pairs: the water must not drift.
  body->gravity = false;
  body->velocity = Vector2();
  body->resolveStatic = false;
  body->resolveDynamic = false;
  body->interactsWithPlayer = false;
  body->interactsWithPlayerSword = false;
  body->damagesPlayer = false;
  bbScaleX(scale.x);
  bbScaleY(scale.y);
  surface_->hideInStaticRender = false;
}

} // namespace Velkor
