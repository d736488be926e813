#pragma once

#include "scripting/binder.h"

namespace Velkor::Scripting {

// The global `achievements`: hands achievement names to the store-integration layer.
class AchievementsLua {
public:
  static const char className[];
  static const BindingMethod<AchievementsLua> Register[];

  int set(lua_State* L);
};

} // namespace Velkor::Scripting
