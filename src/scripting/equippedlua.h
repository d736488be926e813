/*
 * Declares the script binding for the player's equip cycle, a thin layer over a pointer it does
 * not own.
 */
#pragma once

#include "scripting/binder.h"

namespace Velkor {
class ScriptedEquipCycle;
}

namespace Velkor::Scripting {

// The global `equipped`: the equip cycle of secondary items.
class EquippedLua {
public:
  static const char className[];
  static const BindingMethod<EquippedLua> Register[];

  explicit EquippedLua(ScriptedEquipCycle* cycle) : cycle_(cycle) {}

  int keyDown(lua_State* L);
  int keyUp(lua_State* L);
  int active(lua_State* L);
  int climb(lua_State* L);
  int normal(lua_State* L);
  int index(lua_State* L);

private:
  ScriptedEquipCycle& cycle(lua_State* L) const;

  // May be null; the methods go through cycle(), which turns null into a script error.
  ScriptedEquipCycle* cycle_;
};

} // namespace Velkor::Scripting
