#include "scripting/achievementslua.h"

namespace Velkor::Scripting {

const char AchievementsLua::className[] = "achievements";
const BindingMethod<AchievementsLua> AchievementsLua::Register[] = {
    {"set", &AchievementsLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
