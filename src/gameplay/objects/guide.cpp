/*
 * Prepares a tile's body to report contacts without blocking, then hands each guided body whose
 * centre is inside to the subclass's guidePlatform.
 */
#include "gameplay/objects/guide.h"

#include "render/surface.h"

namespace Velkor {

namespace {
constexpr float GUIDE_DEPTH = -0.0001f;
}

Guide::Guide(Surface* surface, int id) : InteractiveObject(id), surface_(surface) {
  surface_->translate(AXIS_Z, GUIDE_DEPTH);
  surface_->visible = false;
  PhysicalProperties* body = surface_->body;
  if (body == nullptr) return;
  body->activated = true;
  body->owner = this;
  body->signal = Physics::SIGNAL_ON;
  body->resolveDynamic = false;
  body->resolveStatic = false;
  body->resolveOptOut = true;
  // The physics still integrates a body that opts out of pairs: a guide must not drift.
  body->gravity = false;
  body->velocity = Vector2();
  // Read once, so moving the tile later would leave the centre behind.
  centre_ = GetCenterPointOfBB(body->bb);
}

bool Guide::caughtByThisGuide(PhysicalProperties* body) const {
  // Done before the test, so a guided body that only touches the tile is freed from static
  // resolution too.
  body->resolveStatic = false;
  return surface_->body != nullptr && culling_.containsPoint(surface_->body->bb, GetCenterPointOfBB(body->bb));
}

void Guide::onCollide(PhysicalProperties*, PhysicalProperties* other) {
  if (other == nullptr || !IsGuided(other)) return;
  if (caughtByThisGuide(other)) guidePlatform(centre_, other);
}

} // namespace Velkor
