#include "scripting/cameralua.h"

namespace Velkor::Scripting {

const char CameraLua::className[] = "camera";
const BindingMethod<CameraLua> CameraLua::Register[] = {
    {"setTrackingMode", &CameraLua::notAvailable},
    {"setGroundPosition", &CameraLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
