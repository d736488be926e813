#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "samplecontent/hudicons.h"

#include <string>

namespace Velkor::Sample {

inline const std::string BREAKABLE_BLOCK = "RESOURCES\\OBJECTS\\BREAKABLE";
inline const std::string SWITCH_SHEET = "RESOURCES\\OBJECTS\\SWITCH";
inline const std::string GATE_FIRST = "RESOURCES\\OBJECTS\\GATE-FIRST";
inline const std::string GATE_SECOND = "RESOURCES\\OBJECTS\\GATE-SECOND";
// What the item scripts throw.
inline const std::string WAND_BOLT = "RESOURCES\\EQUIPPABLE\\WAND-BOLT";
inline const std::string FLINT_SHOT = "RESOURCES\\EQUIPPABLE\\FLINT-SHOT";
inline const std::string MAGNET_PULL = "RESOURCES\\EQUIPPABLE\\MAGNET-PULL";
inline const std::string ITEM_SHOT_SCRIPT = "scripts/entities/item-shot.lua";
inline const std::string MAGNET_PULL_SCRIPT = "scripts/entities/magnet-pull.lua";
inline const std::string LANTERN_FIRE_SCRIPT = "scripts/entities/lantern-fire.lua";
// A particle of each kind the engine makes, besides the arrow's after-images and the
// explosions: an ember (solid), a spark (blinking), a shard and chimney smoke.
inline const std::string EMBER = "RESOURCES\\PARTICLES\\EMBER";
inline const std::string SPARK = "RESOURCES\\PARTICLES\\SPARK";
inline const std::string SHARD = "RESOURCES\\PARTICLES\\SHARD";
inline const std::string SMOKE = "RESOURCES\\PARTICLES\\SMOKE";

// The room where the equipment is tried: breakable blocks, switches gating the way and a
// particle of every kind. Its script unlocks the shield and the five items and plays the
// short-lived particles over and over.
inline const std::string ARMOURY_LEVEL = "duskspire/armoury.level";
// The grid columns it spans, wall to wall.
inline constexpr int ARMOURY_LEFT = -12, ARMOURY_RIGHT = 12;
inline const std::string ARMOURY_SCRIPT = "scripts/rooms/armoury.lua";

// The HUD icons the item scripts name ("wand", "magnet", "flintlock").
void AddItemScriptIcons(IconDrawings& icons);

// Arrows, after-images, explosions, particles, the lantern's fire, what the item scripts
// throw, breakable blocks, switches and switch blocks, with their bodies.
void AddEquipmentPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

void WriteArmouryRoom(const std::string& root);

} // namespace Velkor::Sample
