#pragma once

#include "scripting/binder.h"

namespace Velkor {
namespace Equippable {
class PlayerSword;
}
}

namespace Velkor::Scripting {

// The global `weapon`: the sword's stance.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class WeaponLua {
public:
  static const char className[];
  static const BindingMethod<WeaponLua> Register[];

  explicit WeaponLua(Equippable::PlayerSword* sword) : sword_(sword) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<WeaponLua>(L); }

private:
  Equippable::PlayerSword* sword_;
};

} // namespace Velkor::Scripting
