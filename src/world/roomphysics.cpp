/*
 * Turns surfaces into physics bodies: each is packed into a SurfaceBody that carries the address
 * of its body slot, then registered with a new engine for a whole layout or a running one for a
 * single surface.
 */
#include "world/roomphysics.h"

#include "physics/physicsservice.h"
#include "render/surface.h"

namespace Velkor::PhysicsService {

namespace {

SurfaceBody BodyOf(Surface* surface) {
  const Vector3& at = surface->translation();
  // Scaling holds half extents, so both are doubled below: a half width of 0.5 gives a body 1.0
  // wide.
  const auto [halfWidth, halfHeight] = surface->scaling();
  return {{at.x, at.y, 2.0f * halfWidth, 2.0f * halfHeight}, at.z, surface->kind, surface->physicsOverride,
          &surface->body};
}

} // namespace

std::unique_ptr<TilePhysicsEngine> CreatePhysicsEngine(const SurfaceLayout& layout) {
  auto engine = std::make_unique<TilePhysicsEngine>();
  for (Surface* surface : layout.surfaces) {
    SurfaceProperty property;
    // A surface that is not drawable keeps the default property, and its atlasKey is not looked
    // up.
    if (surface->drawable) property = layout.properties.at(surface->atlasKey);
    if (surface->scripted() && property.type == 0) property.type = Physics::SCRIPTED_OBJECT;
    RegisterBody(property, engine.get(), BodyOf(surface));
  }
  // The backdrop never collides and keeps its own type.
  if (layout.backdrop != nullptr) {
    RegisterInteractionBody(layout.properties.at(layout.backdrop->atlasKey), engine.get(), BodyOf(layout.backdrop));
  }
  return engine;
}

void RegisterItem(const SurfaceProperty& property, TilePhysicsEngine* engine, Surface* surface) {
  RegisterBody(property, engine, BodyOf(surface));
}

} // namespace Velkor::PhysicsService
