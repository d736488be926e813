#include "scripting/weaponlua.h"

namespace Velkor::Scripting {

const char WeaponLua::className[] = "weapon";
const BindingMethod<WeaponLua> WeaponLua::Register[] = {
    {"setState", &WeaponLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
