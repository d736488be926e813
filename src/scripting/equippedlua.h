#pragma once

#include "scripting/binder.h"

namespace Velkor {
namespace Equippable {
class EquipCycle;
}
}

namespace Velkor::Scripting {

// The global `equipped`: the equip cycle of secondary items.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class EquippedLua {
public:
  static const char className[];
  static const BindingMethod<EquippedLua> Register[];

  explicit EquippedLua(Equippable::EquipCycle* cycle) : cycle_(cycle) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<EquippedLua>(L); }

private:
  Equippable::EquipCycle* cycle_;
};

} // namespace Velkor::Scripting
