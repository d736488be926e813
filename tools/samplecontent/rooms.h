#pragma once

#include "content/langwriter.h"
#include "content/levelbuilder.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "samplecontent/bestiary.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/enemies.h"
#include "samplecontent/equipment.h"
#include "samplecontent/hazardpuzzles.h"
#include "samplecontent/puzzles.h"
#include "samplecontent/showcasedoor.h"
#include "samplecontent/traversal.h"
#include "worlddata/levelfile.h"

#include <boost/property_tree/ptree.hpp>

#include <string>
#include <vector>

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

// The row of a doorway's top cell in a room whose floor's top row is -6.
constexpr float DOOR_ROW = -4.0f;

// The sample's showcase rooms, each behind a doorway along the cavern's floor, west to
// east; its doorway back has its top cell at (roomX, roomY) of the room's own grid, where
// the player arrives clear of what the room shows.
struct ShowcaseDoor {
  std::string level;
  int columns; // the room's width in grid columns; every showcase room is a screen high
  std::string cavernDoor;
  std::string roomDoor;
  int cavernColumn;
  float roomX;
  float roomY = DOOR_ROW;
};
inline const std::vector<ShowcaseDoor>& ShowcaseDoors() {
  static const std::vector<ShowcaseDoor> doors{
      {TRAINING_LEVEL, TRAINING_RIGHT - TRAINING_LEFT + 1, "c02-training", "training-door", 9, 4.0f},
      {BESTIARY_LEVEL, BESTIARY_RIGHT - BESTIARY_LEFT + 1, "c02-bestiary1", "bestiary1-door", 12, 0.0f},
      {ARMOURY_LEVEL, ARMOURY_RIGHT - ARMOURY_LEFT + 1, "c02-armoury", "armoury-door", 15, -1.0f},
      {TRAVERSAL_LEVEL, TRAVERSAL_RIGHT - TRAVERSAL_LEFT + 1, "c02-traversal", "traversal-door", 18, -5.0f},
      {BESTIARY2_LEVEL, BESTIARY2_RIGHT - BESTIARY2_LEFT + 1, "c02-bestiary2", "bestiary2-door", 21, 0.0f, -1.0f},
      {PUZZLES_LEVEL, PUZZLES_RIGHT - PUZZLES_LEFT + 1, "c02-puzzles", "puzzles-door", 24, 0.0f},
      {HAZARDS_LEVEL, HAZARDS_RIGHT - HAZARDS_LEFT + 1, "c02-hazards", "hazards-door", 27, -21.0f},
  };
  return doors;
}

// The cavern's backdrop, the doorway and the signs over the showcase doorways.
void AddRoomPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// The start room's edge portal to the cavern, just beyond its right edge.
void PlaceStartRoomPortals(LevelData& room);

// The level files of the cavern, with a sign over each showcase doorway, and the vault.
void WriteRooms(const std::string& root);

// The cavern, the vault, the story shrine and the showcase rooms, each as large as its
// screens, in the first world of "data/map.json", with the start room's and the cavern's
// portals and the doors between cavern, vault and shrine; each showcase room shows its
// doorway's sign as its icon.
void AddRoomsToMap(boost::property_tree::ptree& world);

// The rooms' texts, appended to both packs.
void AddRoomTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

} // namespace Velkor::Sample
