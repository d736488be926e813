#pragma once

#include "scripting/binder.h"

namespace Velkor::Scripting {

// The global `achievements`.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class AchievementsLua {
public:
  static const char className[];
  static const BindingMethod<AchievementsLua> Register[];

  int notAvailable(lua_State* L) { return NotAvailableYet<AchievementsLua>(L); }
};

} // namespace Velkor::Scripting
