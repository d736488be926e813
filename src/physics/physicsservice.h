#pragma once

#include "app/boundingbox.h"
#include "physics/phys.h"
#include "physics/tilephysicsengine.h"

#include <memory>
#include <string>
#include <vector>

// Which surfaces of a level get which body. The functions read a surface through the small
// records below, so the room code fills them from its surfaces and layout.
namespace Velkor::PhysicsService {

// The fields of a resource property that decide a body; defaults are those of a surface
// that is not drawable.
struct BodyProperty {
  int physics = 0;
  int signal = 0;
  int type = 0;
  int behaviour = 0;
  float baseDamage = 0.0f;
  bool activated = false;
  bool resolve = true;
  bool gravity = false;
  bool treatAsCollider = false;
};

// Reads any property record that has the fields of BodyProperty under the same names.
template <typename Property>
BodyProperty BodyPropertyOf(const Property& p) {
  return {p.physics, p.signal, p.type, p.behaviour, p.baseDamage, p.activated, p.resolve, p.gravity,
          p.treatAsCollider};
}

// What the body rule reads of one surface, and the surface's body slot that it writes.
struct SurfaceBody {
  // {translation x, translation y, 2 * scale x, 2 * scale y}
  BoundingBox box;
  // Translation z; 0 is the collision layer.
  float depth = 0.0f;
  // From the level record: kind 2 shrinks the body, 7 makes an edge portal, 8 a camera snap.
  int kind = 0;
  // 1 forces a dynamic body, 2 a static one.
  int physicsOverride = 0;
  PhysicalProperties** slot = nullptr;
};

// One surface of a loaded level.
struct LevelSurface {
  SurfaceBody body;
  bool drawable = false;
  std::string atlasKey;
  bool scripted = false;
};

// Gives a surface its body: a collision body on the collision layer (or when the property
// says treatAsCollider), else an interaction-only body when the property names an object
// type, else none (the slot is left alone).
void RegisterItem(const BodyProperty& property, TilePhysicsEngine* engine, const SurfaceBody& surface);

// An interaction-only body when the property names an object type; nothing otherwise.
void RegisterInteractionBody(const BodyProperty& property, TilePhysicsEngine* engine, const SurfaceBody& surface);

// The world of a freshly loaded room. `properties` maps atlas keys to property records; a
// missing key raises std::out_of_range.
template <typename PropertyTable>
std::unique_ptr<TilePhysicsEngine> CreatePhysicsEngine(const std::vector<LevelSurface>& surfaces,
                                                       const LevelSurface* backdrop,
                                                       const PropertyTable& properties) {
  auto engine = std::make_unique<TilePhysicsEngine>();
  for (const LevelSurface& surface : surfaces) {
    BodyProperty property;
    if (surface.drawable) property = BodyPropertyOf(properties.at(surface.atlasKey));
    if (surface.scripted && property.type == 0) property.type = Physics::SCRIPTED_OBJECT;
    RegisterItem(property, engine.get(), surface.body);
  }
  // The backdrop never collides and keeps its own type.
  if (backdrop != nullptr) {
    RegisterInteractionBody(BodyPropertyOf(properties.at(backdrop->atlasKey)), engine.get(), backdrop->body);
  }
  return engine;
}

} // namespace Velkor::PhysicsService
