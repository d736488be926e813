#pragma once

#include <array>
#include <string>

// Resource names the player and its loot are made from.
namespace Velkor::Keys {

// The player's look by armour level.
inline const std::array<std::string, 4> ARMORS = {
    "RESOURCES\\ARMORS\\RUBY-80X80", "RESOURCES\\ARMORS\\EMERALD-80X80", "RESOURCES\\ARMORS\\TOURMALINE-80X80",
    "RESOURCES\\ARMORS\\ONYX-80X80"};

inline const std::string COIN = "RESOURCES\\INVENTORIAL\\CURRENCY";
inline const std::string COIN_COLLECTION = "RESOURCES\\INVENTORIAL\\CURRENCY-STACK";
inline const std::string SMALL_HEALTH = "RESOURCES\\INVENTORIAL\\HEALTH_01";
inline const std::string MAGNUS_AMMO = "RESOURCES\\INVENTORIAL\\MAGNUS-AMMO";
inline const std::string FLINTLOCK_AMMO = "RESOURCES\\INVENTORIAL\\BULLET";
inline const std::string RUBY = "RESOURCES\\INVENTORIAL\\RUBY_16X16";
inline const std::string EMERALD = "RESOURCES\\INVENTORIAL\\EMERALD_16X16";

inline const std::string COMPASS_PROGRESS = "RESOURCES\\SPECIAL\\COMPASS-PROGRESS-16X16";

namespace Hud {
// The sheet of HUD icons; equipment names its tracks.
inline const std::string HUD_ELEMS = "RESOURCES\\SPECIAL\\HUD_ICONS";
} // namespace Hud

} // namespace Velkor::Keys
