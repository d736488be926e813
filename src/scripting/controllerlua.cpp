#include "scripting/controllerlua.h"

namespace Velkor::Scripting {

const char ControllerLua::className[] = "controller";
const BindingMethod<ControllerLua> ControllerLua::Register[] = {
    {"press", &ControllerLua::notAvailable},
    {"release", &ControllerLua::notAvailable},
    {"hasBit", &ControllerLua::notAvailable},
    {"lockMenus", &ControllerLua::notAvailable},
    {"unlockMenus", &ControllerLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
