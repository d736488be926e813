#pragma once

#include "scripting/binder.h"

namespace Velkor::Scripting {

// The global `bb`: box helpers.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class BoundingBoxLua {
public:
  static const char className[];
  static const BindingMethod<BoundingBoxLua> Register[];

  int notAvailable(lua_State* L) { return NotAvailableYet<BoundingBoxLua>(L); }
};

} // namespace Velkor::Scripting
