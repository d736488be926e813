#pragma once

#include <memory>

#include "physics/tilephysicsengine.h"
#include "core/resource.h"
#include "render/layout.h"

namespace Velkor {
class Surface;
}

// The bodies of a room's surfaces, by the rule of physics/physicsservice.h.
namespace Velkor::PhysicsService {

// The physics world of a freshly loaded room, with a body in the slot of every surface that
// needs one. Drawable surfaces take their property from the layout's table, a scripted
// surface without an object type becomes a scripted map object, and the backdrop at most
// gets an interaction-only body. A key missing from the table raises std::out_of_range.
std::unique_ptr<TilePhysicsEngine> CreatePhysicsEngine(const SurfaceLayout& layout);

// Gives a surface made during play its body in a running world, with the property as given.
void RegisterItem(const SurfaceProperty& property, TilePhysicsEngine* engine, Surface* surface);

} // namespace Velkor::PhysicsService
