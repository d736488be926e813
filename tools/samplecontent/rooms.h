#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "world/levelfile.h"

#include <boost/property_tree/ptree.hpp>

#include <string>

namespace Velkor::Sample {

// The rooms beyond the start room: the cavern east of it, joined by edge portals both
// ways, and the vault behind the cavern's doorway, joined by doors both ways.
inline const std::string CAVERN_LEVEL = "duskspire/c02.level";
inline const std::string VAULT_LEVEL = "duskspire/c03.level";
inline const std::string CAVERN_BACKDROP = "RESOURCES\\BACKDROP\\CAVERN";
// A doorway (object type 44) that runs DOOR_SCRIPT: up while standing in it leads to the
// door its level arguments name.
inline const std::string DOORWAY = "RESOURCES\\OBJECTS\\DOORWAY";
inline const std::string DOOR_SCRIPT = "scripts/entities/door.lua";
inline const std::string CAVERN_SCRIPT = "scripts/rooms/c02.lua";
// Portal and door ids.
inline const std::string START_EAST = "c01-east";
inline const std::string CAVERN_WEST = "c02-west";
inline const std::string CAVERN_DOOR = "c02-door";
inline const std::string VAULT_DOOR = "c03-door";

// The cavern's backdrop and the doorway.
void AddRoomPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// The start room's edge portal to the cavern, just beyond its right edge.
void PlaceStartRoomPortals(LevelData& room);

// The level files of the cavern and the vault.
void WriteRooms(const std::string& root);

// The cavern and the vault in the first world of "data/map.json", with the portals and
// doors of all three rooms.
void AddRoomsToMap(boost::property_tree::ptree& world);

// The rooms' texts, appended to both packs.
void AddRoomTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

} // namespace Velkor::Sample
