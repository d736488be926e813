/*
 * Sets a platform's body moving sideways again whenever its horizontal speed has fallen below
 * 0.01.
 */
#include "gameplay/objects/platform.h"

#include "render/surface.h"

#include <cmath>

namespace Velkor {

Platform::Platform(Surface* surface, int id, PlatformDirection direction)
    : InteractiveObject(id), surface_(surface), direction_(direction) {}

void Platform::update(double) {
  // Flips while the platform moves too, so the restart direction depends on the update count:
  // starting from 1, a restart on the first update goes at -0.3.
  sign_ = sign_ > 0 ? -1 : 1;
  PhysicalProperties* body = surface_->body;
  if (body == nullptr || std::fabs(body->velocity.x) >= STOP_THRESHOLD) return;
  body->velocity = Vector2(static_cast<float>(sign_) * SPEED, 0.0f);
}

} // namespace Velkor
