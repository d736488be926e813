/*
 * Moves one puff by a velocity computed from its age and lets a storyboard decide when it goes.
 * The constructor shifts it and queues both tracks with the removal at their end; updateEntity
 * then advances age and story together.
 */
#include "gameplay/objects/chimneysmoke.h"

#include "core/logger.h"
#include "gameplay/objects/particlebody.h"
#include "physics/phys.h"
#include "render/surface.h"

#include <stdexcept>

namespace Velkor {

namespace {
constexpr double DRIFT = 0.05;
constexpr double RISE = 0.2;
} // namespace

ChimneySmoke::ChimneySmoke(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                           const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), story_(surface) {
  PhysicalProperties* body = surface->body;
  MakeInertParticle(body);
  body->gravity = false;
  bindDirectionToSpeed(false);
  const Point at = entityGrid();
  translateGrid(at.x - 0.5f, at.y);
  try {
    story_.playSkipLast("default").playSkipLast("disappear").then([this] { removeEntity(); });
  } catch (const std::out_of_range&) {
    Log::Write(Log::warn, "Chimney smoke " + surface->resourceName + " of " + levelFile +
                              " lacks the track \"default\" or \"disappear\": it is left out");
    surface->visible = false;
    removeEntity();
  }
}

// Sideways speed grows with the square of the age, upward speed in proportion to it: after 2 s
// they are 0.2 and 0.4, and at 4 s both reach 0.8.
void ChimneySmoke::updateEntity(double dt) {
  smokeTime_ += dt;
  setVelocityX(static_cast<float>(DRIFT * smokeTime_ * smokeTime_));
  setVelocityY(static_cast<float>(RISE * smokeTime_));
  story_.tick(dt);
}

} // namespace Velkor
