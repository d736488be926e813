#include "scripting/profilelua.h"

namespace Velkor::Scripting {

const char ProfileLua::className[] = "profile";
const BindingMethod<ProfileLua> ProfileLua::Register[] = {
    {"loaded", &ProfileLua::notAvailable},
    {"set", &ProfileLua::notAvailable},
    {"get", &ProfileLua::notAvailable},
    {"has", &ProfileLua::notAvailable},
    {"addHeart", &ProfileLua::notAvailable},
    {"unlockSecondary", &ProfileLua::notAvailable},
    {"secondaryUnlocked", &ProfileLua::notAvailable},
    {"unlockSpecial", &ProfileLua::notAvailable},
    {"specialUnlocked", &ProfileLua::notAvailable},
    {"setLevelState", &ProfileLua::notAvailable},
    {"getLevelState", &ProfileLua::notAvailable},
    {"setCheckpoint", &ProfileLua::notAvailable},
    {"getCheckpoint", &ProfileLua::notAvailable},
    {"unlockCharm", &ProfileLua::notAvailable},
    {"charmUnlocked", &ProfileLua::notAvailable},
    {"equippedCharm", &ProfileLua::notAvailable},
    {"unlockPortal", &ProfileLua::notAvailable},
    {"portalUnlocked", &ProfileLua::notAvailable},
    {"unlockedPortals", &ProfileLua::notAvailable},
    {"showMap", &ProfileLua::notAvailable},
    {"showMapRoom", &ProfileLua::notAvailable},
    {"fillAmmo", &ProfileLua::notAvailable},
    {"addGold", &ProfileLua::notAvailable},
    {"removeGold", &ProfileLua::notAvailable},
    {"goldInAccount", &ProfileLua::notAvailable},
    {"gold", &ProfileLua::notAvailable},
    {"accountSize", &ProfileLua::notAvailable},
    {"upgradeBankAccountBy", &ProfileLua::notAvailable},
    {"getArmor", &ProfileLua::notAvailable},
    {"setArmor", &ProfileLua::notAvailable},
    {"getSword", &ProfileLua::notAvailable},
    {"setSword", &ProfileLua::notAvailable},
    {"openDoor", &ProfileLua::notAvailable},
    {"roomVisited", &ProfileLua::notAvailable},
    {"maxHitPoints", &ProfileLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
