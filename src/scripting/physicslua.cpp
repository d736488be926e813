#include "scripting/physicslua.h"

namespace Velkor::Scripting {

const char PhysicsLua::className[] = "physics";
const BindingMethod<PhysicsLua> PhysicsLua::Register[] = {
    {"rayCast", &PhysicsLua::notAvailable},
    {"boxCast", &PhysicsLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
