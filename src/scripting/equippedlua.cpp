#include "scripting/equippedlua.h"

namespace Velkor::Scripting {

const char EquippedLua::className[] = "equipped";
const BindingMethod<EquippedLua> EquippedLua::Register[] = {
    {"keyDown", &EquippedLua::notAvailable},
    {"keyUp", &EquippedLua::notAvailable},
    {"active", &EquippedLua::notAvailable},
    {"climb", &EquippedLua::notAvailable},
    {"normal", &EquippedLua::notAvailable},
    {"index", &EquippedLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
