#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "worlddata/levelfile.h"

#include <string>

namespace Velkor::Sample {

inline const std::string CHEST_SHEET = "RESOURCES\\OBJECTS\\CHEST";
inline const std::string DOOR_SHEET = "RESOURCES\\OBJECTS\\DOOR";
inline const std::string CHECKPOINT_SHEET = "RESOURCES\\OBJECTS\\CHECKPOINT";
inline const std::string ONE_WAY_STRIP = "RESOURCES\\OBJECTS\\ONE-WAY";
inline const std::string PLANK = "RESOURCES\\OBJECTS\\PLANK";
inline const std::string PLATFORM_SPRITE = "RESOURCES\\OBJECTS\\PLATFORM";
inline const std::string PROXY_SPRITE = "RESOURCES\\OBJECTS\\PROXY";
inline const std::string DYNAMIC_STOPPER = "RESOURCES\\OBJECTS\\DYN-STOPPER";
inline const std::string SIGNPOST = "RESOURCES\\OBJECTS\\SIGNPOST";
inline const std::string SIGNPOST_SCRIPT = "scripts/entities/signpost.lua";
inline const std::string LECTERN = "RESOURCES\\OBJECTS\\LECTERN";
inline const std::string NOTE = "RESOURCES\\OBJECTS\\NOTE";
inline const std::string READING_SCRIPT = "scripts/entities/reading.lua";
inline const std::string KEEPER = "RESOURCES\\OBJECTS\\KEEPER";
inline const std::string KEEPER_SCRIPT = "scripts/entities/keeper.lua";
inline const std::string SHRINE = "RESOURCES\\OBJECTS\\SHRINE";
inline const std::string SHRINE_SCRIPT = "scripts/entities/shrine.lua";
// The start room's two stone walls, by column; the platform rides between them. Each is
// low enough that a held jump clears it with room to spare, yet too high to walk over.
inline constexpr int START_WALL_COLUMNS[] = {42, 48};
inline constexpr int START_WALL_HEIGHT = 2; // cells
// The profile number the start room's shrine counts its gift in.
inline const std::string SHRINE_HEARTS = "c01-shrine-hearts";

// The room objects' pictures, each with the body and object type it becomes: chest,
// door, checkpoint, one-way strip, platform, guided proxy, dynamic stopper and signpost;
// and the start room's things the player reads or talks to at ok: a lectern, a note, a
// keeper and a shrine.
void AddObjectPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// Places the start room's objects: coins, a coin stack, a heart, both kinds of
// ammunition (the player's loot pictures), a chest, a door, two checkpoints (one at a new
// profile's spawn), a one-way floor, a platform between walls, a camera-snap zone and
// the signpost; and the lectern, note, keeper and shrine (with their level arguments).
void PlaceStartRoomObjects(LevelData& room);
void PlaceStartRoomPickups(LevelData& room);

// The texts the start room's lectern, note, keeper and shrine show, in both packs.
void AddObjectTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

} // namespace Velkor::Sample
