#include "scripting/questlua.h"

namespace Velkor::Scripting {

const char QuestLua::className[] = "quest";
const BindingMethod<QuestLua> QuestLua::Register[] = {
    {"completeObjective", &QuestLua::notAvailable},
    {"questUnlocked", &QuestLua::notAvailable},
    {"objectivesCompleted", &QuestLua::notAvailable},
    {"completed", &QuestLua::notAvailable},
    {"unlock", &QuestLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
