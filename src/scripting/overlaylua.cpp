#include "scripting/overlaylua.h"

namespace Velkor::Scripting {

const char OverlayLua::className[] = "overlay";
const BindingMethod<OverlayLua> OverlayLua::Register[] = {
    {"write", &OverlayLua::notAvailable},
    {"append", &OverlayLua::notAvailable},
    {"numbering", &OverlayLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
