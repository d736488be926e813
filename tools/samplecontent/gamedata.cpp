/*
 * Builds the sample game's texts, area settings, world map, quests and start room, and writes them
 * below a root folder. Each tree or list begins with the entries defined here, is handed to
 * helpers from the other content sources that add their own, and is then written out. The JSON
 * holds text keys while the wording goes into the language packs, so both sides take the key from
 * the same constants. The start level's name likewise ties together the area, the map room and the
 * level. The writers share no changing state.
 */
#include "samplecontent/checkpointrooms.h"
#include "samplecontent/gamedata.h"

#include "core/jsonio.h"
#include "sound/mappings.h"
#include "content/langwriter.h"
#include "content/levelwriter.h"
#include "profile/profiledata.h"
#include "samplecontent/charmcontent.h"
#include "samplecontent/cutscenecontent.h"
#include "samplecontent/creditscontent.h"
#include "samplecontent/dialoguecontent.h"
#include "samplecontent/frontendcontent.h"
#include "samplecontent/hazardpuzzles.h"
#include "samplecontent/inventorycontent.h"
#include "samplecontent/mapcontent.h"
#include "samplecontent/objects.h"
#include "samplecontent/optiontexts.h"
#include "samplecontent/pictures.h"
#include "samplecontent/questcontent.h"
#include "samplecontent/rooms.h"
#include "samplecontent/sounds.h"
#include "samplecontent/tradecontent.h"
#include "worlddata/mapkeys.h"

#include <boost/filesystem.hpp>
#include <boost/property_tree/ptree.hpp>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Velkor::Sample {

namespace {

using boost::property_tree::ptree;

const std::string QUEST = "MAIN_QUEST_7";

// A translated text: its key and its English and Swedish wording.
struct Text {
  std::string key, english, swedish;
};

const Text LANGUAGE_NAME{"__langname", "English", "Svenska"};
// This and the texts down to QUEST_GOAL are named constants because their keys are used again in
// the JSON trees below.
const Text AREA_NAME{"area.duskspire", "The Duskspire", "Skymningsspiran"};
const Text AREA_BANNER{"banner.duskspire", "At the foot of the spire", "Vid spirans fot"};
const Text UNKNOWN_NAME{"area.unknown", "Uncharted lands", "Okända marker"};
const Text UNKNOWN_BANNER{"banner.unknown", "Nobody has mapped this place", "Ingen har kartlagt platsen"};
const Text QUEST_TITLE{"quest.main-7.title", "The last light", "Det sista ljuset"};
const Text QUEST_DESC{"quest.main-7.desc", "Climb the spire before night falls.", "Bestig spiran innan natten faller."};
const Text QUEST_GOAL{"quest.main-7.objective-0", "Reach the top of the spire", "Nå spirans topp"};

// Copies the constants above, so it must stay below them: objects in one source file are
// initialised in order, and an earlier list would copy strings not yet built.
const std::vector<Text> TEXTS = {
    LANGUAGE_NAME,
    {"ui_dialog.yes_no.yes", "Yes", "Ja"},
    {"ui_dialog.yes_no.no", "No", "Nej"},
    AREA_NAME, AREA_BANNER, UNKNOWN_NAME, UNKNOWN_BANNER, QUEST_TITLE, QUEST_DESC, QUEST_GOAL,
};

// One screen is 2 x 2 units and 25 x 15 cells.
constexpr float CELL_WIDTH = 2.0f / 25.0f;
constexpr float CELL_HEIGHT = 2.0f / 15.0f;
// Two screens of 25 columns. WorldMap divides by 25 again, so keep this a multiple of it.
constexpr int ROOM_COLUMNS = 50;
constexpr int ROOM_ROWS = 15;
constexpr int FLOOR_ROWS = 3;
constexpr float DECORATION_DEPTH = -0.1f;

// Taken from a freshly made profile, so the room written here is the one that a new profile names
// as its checkpoint.
std::string StartLevel() { return ProfileData{}.checkpointArea; }

// The part before the first slash: "duskspire/training.level" gives "duskspire". A name without a
// slash comes back whole, since find then returns npos.
std::string AreaOf(const std::string& level) { return level.substr(0, level.find('/')); }

ptree Colour(int r, int g, int b) {
  ptree colour;
  colour.put("r", r);
  colour.put("g", g);
  colour.put("b", b);
  return colour;
}

// Children with empty names are how a property tree represents a JSON array.
ptree Strings(const std::vector<std::string>& values) {
  ptree list;
  for (const std::string& value : values) list.push_back({"", ptree(value)});
  return list;
}

// Creates the folders first, so the root need not hold a data folder yet; folders that exist are
// left as they are.
void WriteJson(const boost::filesystem::path& path, const ptree& tree) {
  boost::filesystem::create_directories(path.parent_path());
  Json::WriteFile(path.string(), tree);
}

// Built afresh on each call, for the file in WriteWorldData and for the list in AreaBanners, so
// the two agree.
ptree AreaConfiguration() {
  ptree area;
  area.put("name", AREA_NAME.key);
  area.put("banner", AREA_BANNER.key);
  area.put("town", true);
  area.put("world", 0);
  // Map colours come from the map's palette (with their brightening for used portals).
  area.add_child("map_color", Colour(38, 22, 105));
  area.add_child("map_highlight", Colour(248, 216, 120));
  ptree areas;
  areas.push_back({AreaOf(StartLevel()), area});
  AddMapAreas(areas);

  ptree defaults;
  defaults.put("name", UNKNOWN_NAME.key);
  defaults.put("banner", UNKNOWN_BANNER.key);
  defaults.add_child("map_color", Colour(124, 124, 124));
  defaults.add_child("map_highlight", Colour(188, 188, 188));
  ptree root;
  root.add_child("areas", areas);
  // The dot makes this a path: an object "config" with "default" inside it. AreaBanners reads it
  // back by the same path.
  root.add_child("config.default", defaults);
  return root;
}

ptree WorldMap() {
  // In map units, where a screen of the game is 40 x 24; its checkpoint shows on it.
  ptree room;
  room.put("placement", 0);
  room.put("x", 0);
  room.put("y", 0);
  // Whole-number division counts the screens first: 50 / 25 * 40 is 80. A width of 60 columns
  // would also give 80.
  room.put("width", ROOM_COLUMNS / 25 * 40);
  room.put("height", 24);
  ptree icons;
  icons.push_back({"", ptree(Keys::Map::CHECKPOINT)});
  room.add_child("icons", icons);
  ptree world;
  // Level names hold dots, so they are children, never paths.
  world.push_back({StartLevel(), room});
  AddMarketToMap(world);
  AddEndRoomsToMap(world);
  AddRoomsToMap(world);
  ptree worlds;
  // This stores a copy, so rooms meant for this world have to be added to it before this line. The
  // helpers after it work on the whole list of worlds.
  worlds.push_back({"", world});
  AddMapRooms(worlds);
  AddCheckpointRoomsToMap(worlds);
  ptree root;
  root.add_child("worlds", worlds);
  return root;
}

ptree QuestList() {
  ptree quest;
  quest.put("title", QUEST_TITLE.key);
  quest.put("desc", QUEST_DESC.key);
  quest.add_child("objectives", Strings({QUEST_GOAL.key}));
  ptree root;
  root.push_back({QUEST, quest});
  AddCheckpointQuests(root);
  AddQuests(root);
  return root;
}

// Rows count upwards from the floor. The position is the cell's top left corner and the scale is
// half its size: column 0, row 0 gives x -1 and y about -0.867, and row 14 gives y 1, the top of
// the screen.
LevelRecord Tile(int resource, int column, int row, float depth = 0.0f) {
  LevelRecord tile;
  tile.kind = 1;
  tile.resourceIndex = resource;
  tile.x = -1.0f + column * CELL_WIDTH;
  tile.y = -1.0f + (row + 1) * CELL_HEIGHT;
  tile.z = depth;
  tile.scaleX = CELL_WIDTH / 2;
  tile.scaleY = CELL_HEIGHT / 2;
  return tile;
}

} // namespace

// Picks the lowest type number among the music entries, so the choice does not hang on the order
// of the table. 0 stands for nothing found yet, and ending with it throws.
int RoomMusic() {
  int music = 0;
  for (const auto& [type, file] : Audio::audioMap())
    if (IsMusic(file) && (music == 0 || type < music)) music = type;
  if (music == 0) throw std::logic_error("The sound table holds no music");
  return music;
}

// Each helper gets both lists, so the two languages grow together; the files are written only once
// all rows are in.
void WriteLanguagePacks(const std::string& root) {
  Content::LanguageRows english, swedish;
  for (const Text& text : TEXTS) {
    english.emplace_back(text.key, text.english);
    swedish.emplace_back(text.key, text.swedish);
  }
  AddRoomTexts(english, swedish);
  AddOptionTexts(english, swedish);
  AddMapTexts(english, swedish);
  AddDialogueTexts(english, swedish);
  AddObjectTexts(english, swedish);
  AddFrontEndTexts(english, swedish);
  AddInventoryTexts(english, swedish);
  AddCharmTexts(english, swedish);
  AddHazardPuzzleTexts(english, swedish);
  AddCutsceneTexts(english, swedish);
  AddCheckpointQuestTexts(english, swedish);
  AddQuestTexts(english, swedish);
  AddCreditsTexts(english, swedish);
  // Last: it leaves keys that others gave alone.
  AddTradeTexts(english, swedish);
  boost::filesystem::create_directories(root + "/lang");
  Content::WriteLanguagePack(root + "/lang/en-us.lang", english);
  Content::WriteLanguagePack(root + "/lang/sv-se.lang", swedish);
}

// Returns the banners' text keys, not their wording. The default banner comes first and repeats
// are dropped, so areas that share a banner yield one entry. Reading a banner throws if an area
// has none, so each area that AddMapAreas adds must set one.
std::vector<std::string> AreaBanners() {
  const ptree config = AreaConfiguration();
  std::vector<std::string> banners{config.get<std::string>("config.default.banner")};
  for (const auto& area : config.get_child("areas")) {
    const std::string banner = area.second.get<std::string>("banner");
    if (std::find(banners.begin(), banners.end(), banner) == banners.end()) banners.push_back(banner);
  }
  return banners;
}

void WriteWorldData(const std::string& root) {
  WriteJson(root + "/data/config.json", AreaConfiguration());
  WriteJson(root + "/data/map.json", WorldMap());
  WriteJson(root + "/quests.json", QuestList());
}

void WriteStartRoom(const std::string& root) {
  // The values index resourceNames below, so both must keep the same order: STONE is 0, GRASS 1
  // and LANTERN 2.
  enum Art : int32_t { STONE, GRASS, LANTERN };
  LevelData room;
  room.levelName = StartLevel();
  room.backdropName = ROOM_BACKDROP;
  room.backgroundTrack = RoomMusic();
  room.resourceNames = {STONE_TILE, GRASS_TILE, LANTERN_SPRITE};
  room.hasRoomScript = true;
  room.roomScript = "scripts/rooms/c01.lua";
  // Two screens wide, one high; the camera centre stays half a screen inside the view bounds.
  const float right = -1.0f + ROOM_COLUMNS * CELL_WIDTH;
  // With 50 columns right is 3, so the room spans -1 to 3 across and the second group runs from
  // -0.5 to 2.5. The values are copied as one block, so their order matters.
  const float bounds[8] = {-1.0f, right, -1.0f, 1.0f, -0.5f, right - 0.5f, -1.0f, 1.0f};
  std::memcpy(room.bounds, bounds, sizeof(bounds));

  // Rows 0 and 1 become stone and row 2, the top one, grass.
  for (int column = 0; column < ROOM_COLUMNS; ++column)
    for (int row = 0; row < FLOOR_ROWS; ++row)
      room.records.push_back(Tile(row + 1 == FLOOR_ROWS ? GRASS : STONE, column, row));
  struct Platform {
    int column, row, length;
  };
  // Column, row and length: the first covers columns 7 to 11 on row 6.
  for (const Platform& p : {Platform{7, 6, 5}, Platform{17, 9, 5}, Platform{29, 6, 6}, Platform{40, 10, 4}})
    for (int column = p.column; column < p.column + p.length; ++column)
      room.records.push_back(Tile(GRASS, column, p.row));
  // No way leads off the left edge: a wall there, up to the top.
  for (int row = FLOOR_ROWS; row < ROOM_ROWS; ++row) room.records.push_back(Tile(STONE, 0, row));
  // The length is not used here. The middle lantern stands on row 10, just above the platform on
  // row 9 that spans columns 17 to 21; the others stand on the floor.
  for (const Platform& spot : {Platform{4, FLOOR_ROWS, 1}, Platform{19, 10, 1}, Platform{26, FLOOR_ROWS, 1}})
    room.records.push_back(Tile(LANTERN, spot.column, spot.row, DECORATION_DEPTH));
  // These three add to the same room, so they must run before WriteLevel.
  PlaceStartRoomObjects(room);
  PlaceMarketGate(room);
  PlaceStartRoomPortals(room);

  Content::WriteLevel(root, room.levelName, 0, room);
}

} // namespace Velkor::Sample
