#pragma once

#include "scripting/binder.h"

namespace Velkor::Scripting {

// The global `overlay`: the process-wide on-screen debug text.
class OverlayLua {
public:
  static const char className[];
  static const BindingMethod<OverlayLua> Register[];

  int write(lua_State* L);
  int append(lua_State* L);
  int numbering(lua_State* L);
};

} // namespace Velkor::Scripting
