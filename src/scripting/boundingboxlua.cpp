#include "scripting/boundingboxlua.h"

namespace Velkor::Scripting {

const char BoundingBoxLua::className[] = "bb";
const BindingMethod<BoundingBoxLua> BoundingBoxLua::Register[] = {
    {"scale", &BoundingBoxLua::notAvailable},
    {"overlaps", &BoundingBoxLua::notAvailable},
    {"getCenterOf", &BoundingBoxLua::notAvailable},
    {"firstInsideSecond", &BoundingBoxLua::notAvailable},
    {"create", &BoundingBoxLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
