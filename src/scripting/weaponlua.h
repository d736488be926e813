#pragma once

#include "scripting/binder.h"

namespace Velkor {
class ScriptedSword;
}

namespace Velkor::Scripting {

// The global `weapon`: the sword's stance.
class WeaponLua {
public:
  static const char className[];
  static const BindingMethod<WeaponLua> Register[];

  explicit WeaponLua(ScriptedSword* sword) : sword_(sword) {}

  int setState(lua_State* L);

private:
  ScriptedSword* sword_;
};

} // namespace Velkor::Scripting
