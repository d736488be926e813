#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <string>

namespace Velkor::Sample {

// The second bestiary room's creatures (object type 6 by behaviour number) and what they spawn.
inline const std::string CONDUIT_BULLET = "RESOURCES\\ENEMIES\\CONDUIT\\BULLET-32X32";
inline const std::string GRASPING_ARM = "RESOURCES\\ENEMIES\\GRASPING-ARM";
inline const std::string BULB_FISH = "RESOURCES\\ENEMIES\\DJUNGLE\\BULB_FISH_32X32";
inline const std::string GLOW_FISH = "RESOURCES\\ENEMIES\\GLOW-FISH";
inline const std::string MUSIC_NOTE = "RESOURCES\\ENEMIES\\SUNKEN-TEMPLE\\BANSHEE\\BOSS_MERMAID_NOTES_SMALL_16X16";
inline const std::string SMALL_EYE = "RESOURCES\\ENEMIES\\SMALL-EYE";
inline const std::string GEAR_WALKER = "RESOURCES\\ENEMIES\\GEAR-WALKER";
inline const std::string NECRO_FIRE = "RESOURCES\\ENEMIES\\NECRO-FIRE";
inline const std::string NOTE_BUBBLE = "RESOURCES\\ENEMIES\\NOTE-BUBBLE";
inline const std::string BUBBLE_SPEW = "RESOURCES\\ENEMIES\\BUBBLE-SPEW";
inline const std::string LANTERN_FLAMES = "RESOURCES\\SPECIAL\\LANTERN_FLAMES_16X16";
// Our own scripted things: a brazier (a scripted object) whose fire falls over its own box
// every few seconds while the player is near, and a harpoon (a scripted enemy that never
// hurts by contact, script type 33) that rises and falls across the bubbles' path.
inline const std::string BRAZIER = "RESOURCES\\SPECIAL\\BRAZIER";
inline const std::string HARPOON = "RESOURCES\\ENEMIES\\HARPOON";
inline const std::string BRAZIER_SCRIPT = "scripts/entities/brazier.lua";
inline const std::string HARPOON_SCRIPT = "scripts/enemies/harpoon.lua";

inline const std::string BESTIARY2_LEVEL = "duskspire/bestiary2.level";
// The grid columns it spans, wall to wall.
inline constexpr int BESTIARY2_LEFT = -24, BESTIARY2_RIGHT = 24;
// Its room script, kept in the repository under content/scripts: it fires bullets, blows
// bubbles and spews, calls up eyes, lights the necro fires again and stocks the fish tank.
inline const std::string BESTIARY2_SCRIPT = "scripts/rooms/bestiary2.lua";

void AddBestiary2Pictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// A room two screens wide: fish in a tank on the left, the harpoon and an arm outside it,
// with a trigger zone on the floor by the tank that sends "ban_killed"; necro fires in the
// middle; the gear walker on a loop of guides past the brazier on the right. The script's
// shots and bubbles cross it.
void WriteBestiary2Room(const std::string& root);

} // namespace Velkor::Sample
