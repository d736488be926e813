#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "world/levelfile.h"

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

// The room objects' pictures, each with the body and object type it becomes: chest,
// door, checkpoint, one-way strip, platform, guided proxy, dynamic stopper and signpost.
void AddObjectPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// Places the start room's objects: coins, a coin stack, a heart, both kinds of
// ammunition (the player's loot pictures), a chest, a door, two checkpoints (one at a new
// profile's spawn), a one-way floor, a platform between walls, a camera-snap zone and
// the signpost.
void PlaceStartRoomObjects(LevelData& room);
void PlaceStartRoomPickups(LevelData& room);

} // namespace Velkor::Sample
