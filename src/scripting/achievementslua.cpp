/*
 * Lets scripts report an achievement with achievements:set(name); the name is taken from the Lua
 * stack and handed on to Partner::Achievement.
 */
#include "scripting/achievementslua.h"

#include "core/partner.h"
#include "scripting/luaargs.h"

namespace Velkor::Scripting {

const char AchievementsLua::className[] = "achievements";
const BindingMethod<AchievementsLua> AchievementsLua::Register[] = {
    {"set", &AchievementsLua::set},
    {nullptr, nullptr},
};

int AchievementsLua::set(lua_State* L) {
  PadArguments(L, 1);
  Partner::Achievement(Arg::PopText(L));
  return 0;
}

} // namespace Velkor::Scripting
