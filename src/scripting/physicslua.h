#pragma once

#include "core/boundingbox.h"
#include "scripting/binder.h"
#include "scriptvalues/luatypes.h"

#include <list>
#include <memory>

namespace Velkor {
class PhysicsQuery;
struct PhysicalProperties;
}

namespace Velkor::Scripting {

// A box as scripts see it: {x, y, width, height} in screen units.
std::unique_ptr<LuaMember> CreateObject(const BoundingBox& box);
// A body as scripts see it: {bb, velocity, config = {resolveStatic, resolveDynamic}, grid (the
// box's centre and size in grid cells), type (the script type), activated}.
std::unique_ptr<LuaMember> CreateObject(const PhysicalProperties* body);

// The global `physics`: ray and box queries of the room's physics world, leaving out the
// script's own body. Without a query (no player, no room) every query finds nothing.
class PhysicsLua {
public:
  static const char className[];
  static const BindingMethod<PhysicsLua> Register[];

  PhysicsLua(PhysicsQuery* query, PhysicalProperties* body) : query_(query), body_(body) {}

  // physics:rayCast(ox, oy, dx, dy, length)
  int rayCast(lua_State* L);
  // physics:boxCast(box)
  int boxCast(lua_State* L);

  // Pushes the bodies as a list of body tables; returns 1.
  static int pushTable(lua_State* L, std::list<PhysicalProperties*>&& bodies);

private:
  PhysicsQuery* query_;
  PhysicalProperties* body_;
};

} // namespace Velkor::Scripting
