#include "scripting/entitylua.h"

namespace Velkor::Scripting {

const char EntityLua::className[] = "entity";
const BindingMethod<EntityLua> EntityLua::Register[] = {
    {"onMessage", &EntityLua::notAvailable},
    {"configure", &EntityLua::notAvailable},
    {"xIsFlipped", &EntityLua::notAvailable},
    {"translate", &EntityLua::notAvailable},
    {"translateGrid", &EntityLua::notAvailable},
    {"position", &EntityLua::notAvailable},
    {"positionGrid", &EntityLua::notAvailable},
    {"setTrack", &EntityLua::notAvailable},
    {"trackTime", &EntityLua::notAvailable},
    {"currentTrack", &EntityLua::notAvailable},
    {"hasTrack", &EntityLua::notAvailable},
    {"setVelocityX", &EntityLua::notAvailable},
    {"setVelocityY", &EntityLua::notAvailable},
    {"setVelocity", &EntityLua::notAvailable},
    {"velocity", &EntityLua::notAvailable},
    {"show", &EntityLua::notAvailable},
    {"setVisibility", &EntityLua::notAvailable},
    {"isVisible", &EntityLua::notAvailable},
    {"controllable", &EntityLua::notAvailable},
    {"setContrast", &EntityLua::notAvailable},
    {"destroy", &EntityLua::notAvailable},
    {"remove", &EntityLua::notAvailable},
    {"hpLeft", &EntityLua::notAvailable},
    {"getBoundingBox", &EntityLua::notAvailable},
    {"clearCollisionBits", &EntityLua::notAvailable},
    {"addCollisionBit", &EntityLua::notAvailable},
    {"key", &EntityLua::notAvailable},
    {"flipX", &EntityLua::notAvailable},
    {"whitelist", &EntityLua::notAvailable},
    {"clearWhitelist", &EntityLua::notAvailable},
    {"zValue", &EntityLua::notAvailable},
    {"spawned", &EntityLua::notAvailable},
    {"startFlash", &EntityLua::notAvailable},
    {"bounds", &EntityLua::notAvailable},
    {"scale", &EntityLua::notAvailable},
    {"scaleGrid", &EntityLua::notAvailable},
    {"hit", &EntityLua::notAvailable},
    {"interactsWithPlayerWeapon", &EntityLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
