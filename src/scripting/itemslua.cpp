#include "scripting/itemslua.h"

namespace Velkor::Scripting {

const char ItemsLua::className[] = "items";
const BindingMethod<ItemsLua> ItemsLua::Register[] = {
    {"spawn", &ItemsLua::notAvailable},
    {"spawnGrid", &ItemsLua::notAvailable},
    {"rm", &ItemsLua::notAvailable},
    {"spawnCentered", &ItemsLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
