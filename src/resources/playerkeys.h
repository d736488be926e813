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

// The sword's look by sword level, the shield's by armour level.
inline const std::array<std::string, 3> SWORDS = {"RESOURCES\\SWORDS\\SAPPHIRE-80X80", "RESOURCES\\SWORDS\\TANZANITE-80X80",
                                                  "RESOURCES\\SWORDS\\JADE-80X80"};
inline const std::array<std::string, 4> SHIELDS = {
    "RESOURCES\\SHIELDS\\RUBY-80X80", "RESOURCES\\SHIELDS\\EMERALD-80X80", "RESOURCES\\SHIELDS\\TOURMALINE-80X80",
    "RESOURCES\\SHIELDS\\ONYX-80X80"};

// The secondary items' sheets, drawn over the player.
inline const std::string GAUNTLET = "RESOURCES\\EQUIPPABLE\\GAUNTLET_SPRITESHEET_80X80";
inline const std::string LANTERN = "RESOURCES\\EQUIPPABLE\\LANTERN_SPRITESHEET_80X80";
inline const std::string SKELETON_WAND = "RESOURCES\\EQUIPPABLE\\WAND_SPRITESHEET_80X80";
inline const std::string MAGNET = "RESOURCES\\EQUIPPABLE\\MAGNET_SPRITESHEET_80X80";
inline const std::string FLINTLOCK = "RESOURCES\\EQUIPPABLE\\GUN_SPRITESHEET_80X80";

// What the gauntlet shoots: the arrow and the upgraded arrow.
inline const std::string GAUNTLET_ARROW = "RESOURCES\\SPECIAL\\PLAYER_ARROW";
inline const std::string GAUNTLET_ARROW_2 = "RESOURCES\\SPECIAL\\PLAYER_ARROW_2";

namespace Particles {
inline const std::string LANTERN_FIRE = "RESOURCES\\PARTICLES\\LANTERN-FIRE";
inline const std::string ARROW_AFTER_IMAGES = "RESOURCES\\PARTICLES\\ARROW-AFTER-IMAGES-16X16";
// The puffs a breaking block leaves: dust, and fire for a boss block.
inline const std::string EXPLOSION_DUST = "RESOURCES\\PARTICLES\\EXPLOSION_16X16";
inline const std::string EXPLOSION_FIRE = "RESOURCES\\ENEMIES\\PARTICLE_EXPLOSION_SPRITESHEET";
} // namespace Particles

namespace Hud {
// The sheet of HUD icons; equipment names its tracks.
inline const std::string HUD_ELEMS = "RESOURCES\\SPECIAL\\HUD_ICONS";
} // namespace Hud

} // namespace Velkor::Keys
