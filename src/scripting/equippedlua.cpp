/*
 * Forwards virtual key events and state changes from scripts to the player's equip cycle and
 * reports its state back. Every method reaches the cycle through cycle(), so a binding built with
 * null raises a script error when a method is called, not at construction. keyDown and keyUp pop
 * their action before that check.
 */
#include "scripting/equippedlua.h"

#include "scripting/requiredobject.h"
#include "scripting/scriptedequipment.h"

namespace Velkor::Scripting {

const char EquippedLua::className[] = "equipped";
const BindingMethod<EquippedLua> EquippedLua::Register[] = {
    {"keyDown", &EquippedLua::keyDown},
    {"keyUp", &EquippedLua::keyUp},
    {"active", &EquippedLua::active},
    {"climb", &EquippedLua::climb},
    {"normal", &EquippedLua::normal},
    {"index", &EquippedLua::index},
    {nullptr, nullptr},
};

namespace {
// The action is the last argument; when none is given it reads as 0, so equipped:keyDown() presses
// action 0.
InputAction PopAction(lua_State* L) {
  PadArguments(L, 1);
  const auto action = static_cast<InputAction>(ToInt(lua_tonumber(L, -1)));
  lua_pop(L, 1);
  return action;
}
} // namespace

ScriptedEquipCycle& EquippedLua::cycle(lua_State* L) const {
  return RequiredObject<EquippedLua>(L, cycle_, "the player's equip cycle");
}

int EquippedLua::keyDown(lua_State* L) {
  const InputAction action = PopAction(L);
  cycle(L).actionKeyPressed(action);
  return 0;
}

int EquippedLua::keyUp(lua_State* L) {
  const InputAction action = PopAction(L);
  cycle(L).actionKeyReleased(action);
  return 0;
}

int EquippedLua::active(lua_State* L) {
  lua_pushboolean(L, cycle(L).active() ? 1 : 0);
  return 1;
}

int EquippedLua::climb(lua_State* L) {
  cycle(L).climb();
  return 0;
}

int EquippedLua::normal(lua_State* L) {
  cycle(L).normal();
  return 0;
}

int EquippedLua::index(lua_State* L) {
  lua_pushnumber(L, cycle(L).index());
  return 1;
}

} // namespace Velkor::Scripting
