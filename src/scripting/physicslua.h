#pragma once

#include "scripting/binder.h"

namespace Velkor {
class PhysicsQuery;
struct PhysicalProperties;
}

namespace Velkor::Scripting {

// The global `physics`: ray and box queries of the room's physics world.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class PhysicsLua {
public:
  static const char className[];
  static const BindingMethod<PhysicsLua> Register[];

  PhysicsLua(PhysicsQuery* query, PhysicalProperties* body) : query_(query), body_(body) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<PhysicsLua>(L); }

private:
  PhysicsQuery* query_;
  PhysicalProperties* body_;
};

} // namespace Velkor::Scripting
