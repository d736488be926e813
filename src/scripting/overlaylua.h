#pragma once

#include "scripting/binder.h"

namespace Velkor::Scripting {

// The global `overlay`: the on-screen debug text.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class OverlayLua {
public:
  static const char className[];
  static const BindingMethod<OverlayLua> Register[];

  int notAvailable(lua_State* L) { return NotAvailableYet<OverlayLua>(L); }
};

} // namespace Velkor::Scripting
