#include "scripting/uilua.h"

namespace Velkor::Scripting {

const char UILua::className[] = "ui";
const BindingMethod<UILua> UILua::Register[] = {
    {"banner", &UILua::notAvailable},
    {"dialog", &UILua::notAvailable},
    {"healer", &UILua::notAvailable},
    {"charms", &UILua::notAvailable},
    {"portals", &UILua::notAvailable},
    {"shop", &UILua::notAvailable},
    {"sign", &UILua::notAvailable},
    {"letter", &UILua::notAvailable},
    {"smallLetter", &UILua::notAvailable},
    {"initBossMeter", &UILua::notAvailable},
    {"reduceBossMeter", &UILua::notAvailable},
    {"setBossMeter", &UILua::notAvailable},
    {"bossMeterValue", &UILua::notAvailable},
    {"hasBossMeter", &UILua::notAvailable},
    {"clearBossMeters", &UILua::notAvailable},
    {"cutscene", &UILua::notAvailable},
    {"hideHud", &UILua::notAvailable},
    {"showHud", &UILua::notAvailable},
    {"endCredits", &UILua::notAvailable},
    {"yesNoDialog", &UILua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
