/*
 * Lets a script set the sword's stance by number.
 */
#include "scripting/weaponlua.h"

#include "scripting/requiredobject.h"
#include "scripting/scriptedequipment.h"

namespace Velkor::Scripting {

const char WeaponLua::className[] = "weapon";
const BindingMethod<WeaponLua> WeaponLua::Register[] = {
    {"setState", &WeaponLua::setState},
    {nullptr, nullptr},
};

int WeaponLua::setState(lua_State* L) {
  PadArguments(L, 1);
  // A value Lua cannot convert reads as 0 and so selects stance 0; fractions are cut, so 1.9
  // selects 1.
  const auto stance = static_cast<Equippable::FightStance>(ToInt(lua_tonumber(L, -1)));
  lua_pop(L, 1);
  RequiredObject<WeaponLua>(L, sword_, "the player's sword").setStance(stance);
  return 0;
}

} // namespace Velkor::Scripting
