#pragma once

#include "core/boundingbox.h"
#include "physics/phys.h"
#include "physics/tilephysicsengine.h"
#include "core/resource.h"

// Which surface of a level gets which body. The physics knows no surfaces, so the rule reads
// one through SurfaceBody; the room side fills that from its surfaces (world/roomphysics.h).
namespace Velkor::PhysicsService {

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

// Gives a surface its body: a collision body on the collision layer (or when the property
// says treatAsCollider), else an interaction-only body when the property names an object
// type, else none (the slot is left alone).
void RegisterBody(const SurfaceProperty& property, TilePhysicsEngine* engine, const SurfaceBody& surface);

// An interaction-only body when the property names an object type; nothing otherwise.
void RegisterInteractionBody(const SurfaceProperty& property, TilePhysicsEngine* engine, const SurfaceBody& surface);

} // namespace Velkor::PhysicsService
