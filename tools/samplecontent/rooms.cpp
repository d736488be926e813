#include "samplecontent/rooms.h"

#include "sound/mappings.h"
#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "profile/profiledata.h"
#include "render/gridcoordsystem.h"
#include "samplecontent/charmcontent.h"
#include "samplecontent/doorsigns.h"
#include "samplecontent/enemies.h"
#include "samplecontent/inventorycontent.h"
#include "samplecontent/objects.h"
#include "samplecontent/painter.h"
#include "samplecontent/pictures.h"
#include "samplecontent/sheet.h"
#include "samplecontent/sounds.h"
#include "worlddata/mapkeys.h"
#include "samplecontent/storyshrine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Velkor::Sample {

namespace {

using boost::property_tree::ptree;

// The rooms share the start room's grid: column 0 begins at the room's left edge, x = -1,
// and row 0 is the bottom row; the floor fills rows 0 to 2.
constexpr float GRID_COLUMN_0 = -13.0f;
constexpr float GRID_ROW_0 = -6.0f;
constexpr int FLOOR_ROWS = 3;
constexpr int ROWS = 15;
constexpr int CAVERN_COLUMNS = 50;
constexpr int VAULT_COLUMNS = 25;
// The doorways between the cavern and the vault, by column.
constexpr int CAVERN_VAULT_DOOR_COLUMN = 40;
constexpr int VAULT_DOOR_COLUMN = 4;
constexpr int VAULT_SHRINE_DOOR_COLUMN = 22;
constexpr float DECORATION = -0.1f;
constexpr int PICTURE_WIDTH = 400;
constexpr int PICTURE_HEIGHT = 240;
constexpr int CELL = 16;

const Rgba CAVE_DARK{8, 30, 36, 255};
const Rgba CAVE_DEEP{22, 74, 78, 255};
const Rgba ROCK{14, 46, 50, 255};
const Rgba CRYSTAL{120, 220, 200, 255};
const Rgba ARCH{70, 72, 84, 255};
const Rgba ARCH_LIGHT{112, 114, 128, 255};
const Rgba PASSAGE{16, 12, 24, 255};

struct RoomText {
  std::string key, english, swedish;
};
const RoomText RUMBLE{"room.c02.rumble", "The cavern rumbles", "Grottan mullrar"};

// Dark water-green rock, lighter towards the middle, with hanging stalactites and a few
// glinting crystals: unlike the dusk sky in every part.
Content::Image Cavern() {
  Content::Image picture = Content::Image::Filled(PICTURE_WIDTH, PICTURE_HEIGHT, 0, 0, 0, 255);
  Painter painter(picture);
  for (int y = 0; y < PICTURE_HEIGHT; ++y) {
    const double t = 1.0 - std::abs(y - PICTURE_HEIGHT / 2.0) / (PICTURE_HEIGHT / 2.0);
    painter.fill(0, y, PICTURE_WIDTH, 1, Mix(CAVE_DARK, CAVE_DEEP, t));
  }
  for (int x = 0; x < PICTURE_WIDTH; x += 23) {
    const int length = 12 + static_cast<int>(Noise(x, 0, 7) * 40);
    for (int y = 0; y < length; ++y) {
      const int half = std::max(0, 5 - y * 5 / length);
      painter.fill(x - half, y, 2 * half + 1, 1, ROCK);
    }
  }
  for (int y = 0; y < PICTURE_HEIGHT; ++y)
    for (int x = 0; x < PICTURE_WIDTH; ++x)
      if (Noise(x, y, 8) > 0.9985) painter.fill(x, y, 2, 2, CRYSTAL);
  return picture;
}

// A stone arch around a dark passage, two cells high.
Content::Image Doorway() {
  Content::Image picture = Content::Image::Filled(CELL, 2 * CELL, 0, 0, 0, 0);
  Painter painter(picture);
  painter.fill(0, 2, CELL, 2 * CELL - 2, ARCH);
  painter.fill(3, 6, CELL - 6, 2 * CELL - 6, PASSAGE);
  painter.frame(0, 2, CELL, 2 * CELL - 2, ARCH_LIGHT);
  painter.fill(4, 0, CELL - 8, 2, ARCH_LIGHT);
  return picture;
}

std::string StartLevel() { return ProfileData{}.checkpointArea; }

// The music tracks of the sound table, lowest type first.
std::vector<int> MusicTracks() {
  std::vector<int> tracks;
  for (const auto& [type, file] : Audio::audioMap())
    if (IsMusic(file)) tracks.push_back(type);
  std::sort(tracks.begin(), tracks.end());
  if (tracks.size() < 2) throw std::logic_error("The sound table holds fewer than two music tracks");
  return tracks;
}

// w x h cells whose bottom-left cell is (column, row).
LevelRecord& At(Content::LevelBuilder& room, const std::string& resource, float column, float row, float w = 1.0f,
                float h = 1.0f, float depth = 0.0f) {
  return room.place(resource, column + GRID_COLUMN_0, row + h - 1.0f + GRID_ROW_0, w, h, depth);
}

// An edge portal one column wide from the top of the floor to the top of the room.
LevelRecord PortalRecord(float column, const std::string& id, const std::string& arrival, const std::string& target) {
  const auto box = GridCoordSystem::TranslateGridToNdc(
      {column + GRID_COLUMN_0, ROWS - 1 + GRID_ROW_0, 0.0f, 1.0f, static_cast<float>(ROWS - FLOOR_ROWS)});
  LevelRecord portal;
  portal.kind = 7;
  portal.x = box.x;
  portal.y = box.y;
  portal.scaleX = box.w;
  portal.scaleY = box.h;
  portal.name0 = id;
  portal.name1 = arrival;
  portal.name2 = target;
  return portal;
}

void Floor(Content::LevelBuilder& room, int columns, const std::string& top) {
  for (int column = 0; column < columns; ++column)
    for (int row = 0; row < FLOOR_ROWS; ++row)
      At(room, row + 1 == FLOOR_ROWS ? top : STONE_TILE, static_cast<float>(column), static_cast<float>(row));
}

void Wall(Content::LevelBuilder& room, int column) {
  for (int row = FLOOR_ROWS; row < ROWS; ++row) At(room, STONE_TILE, static_cast<float>(column), static_cast<float>(row));
}

void Door(Content::LevelBuilder& room, int column, const std::string& id, const std::string& arrival,
          const std::string& destination) {
  At(room, DOORWAY, static_cast<float>(column), FLOOR_ROWS, 1.0f, 2.0f);
  room.text("sourceId", id).text("targetId", arrival).text("destination", destination);
}

// Level bounds of the columns; the camera's centre keeps half a screen inside them.
void Bounds(Content::LevelBuilder& room, int columns) {
  room.setBounds(GRID_COLUMN_0, columns - 1 + GRID_COLUMN_0, GRID_ROW_0, ROWS - 1 + GRID_ROW_0);
  float* view = room.data.bounds + 4;
  view[0] += 0.5f;
  view[1] -= 0.5f;
}

void WriteCavern(const std::string& root) {
  const std::vector<int> music = MusicTracks();
  Content::LevelBuilder room(CAVERN_LEVEL);
  room.data.backdropName = CAVERN_BACKDROP;
  room.data.backgroundTrack = music[0]; // the start room's: it plays on through the portal
  room.data.hasRoomScript = true;
  room.data.roomScript = CAVERN_SCRIPT;
  Bounds(room, CAVERN_COLUMNS);
  Floor(room, CAVERN_COLUMNS, STONE_TILE);
  Wall(room, CAVERN_COLUMNS - 1);
  // The sentry paces a ledge over the floor, in sight but out of the way east.
  for (int column = 22; column < 31; ++column) At(room, STONE_TILE, static_cast<float>(column), 7);
  At(room, SENTRY, 26, 8, 1, 2);
  room.number("speed", 0.3).number("range", 0.2);
  for (const ShowcaseDoor& door : ShowcaseDoors()) {
    Door(room, door.cavernColumn, door.cavernDoor, door.roomDoor, door.level);
    At(room, DoorSign(door.level), static_cast<float>(door.cavernColumn), FLOOR_ROWS + 2, 1, 1, DECORATION);
  }
  At(room, LANTERN_SPRITE, CAVERN_VAULT_DOOR_COLUMN - 2, FLOOR_ROWS, 1, 1, DECORATION);
  At(room, LANTERN_SPRITE, CAVERN_VAULT_DOOR_COLUMN + 2, FLOOR_ROWS, 1, 1, DECORATION);
  Door(room, CAVERN_VAULT_DOOR_COLUMN, CAVERN_DOOR, VAULT_DOOR, VAULT_LEVEL);
  At(room, CHARM_SHRINE, CHARM_SHRINE_COLUMN, FLOOR_ROWS);
  room.data.records.push_back(PortalRecord(-1, CAVERN_WEST, START_EAST, StartLevel()));
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

void WriteVault(const std::string& root) {
  const std::vector<int> music = MusicTracks();
  Content::LevelBuilder room(VAULT_LEVEL);
  room.data.backdropName = ROOM_BACKDROP;
  room.data.backgroundTrack = music[1];
  Bounds(room, VAULT_COLUMNS);
  Floor(room, VAULT_COLUMNS, GRASS_TILE);
  Wall(room, 0);
  Wall(room, VAULT_COLUMNS - 1);
  Door(room, VAULT_DOOR_COLUMN, VAULT_DOOR, CAVERN_DOOR, CAVERN_LEVEL);
  Door(room, VAULT_SHRINE_DOOR_COLUMN, VAULT_SHRINE_DOOR, STORY_SHRINE_DOOR, STORY_SHRINE_LEVEL);
  At(room, CHEST_SHEET, 16, FLOOR_ROWS);
  At(room, PEDESTAL, 8, FLOOR_ROWS);
  room.data.hasRoomScript = true;
  room.data.roomScript = VAULT_SCRIPT;
  At(room, LANTERN_SPRITE, 12, FLOOR_ROWS, 1, 1, DECORATION);
  At(room, LANTERN_SPRITE, 20, FLOOR_ROWS, 1, 1, DECORATION);
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

// Rooms on the map, in map units (a screen of the game, 25 columns, is 40 x 24 there), y up.
struct MapRect {
  int layer;
  float x, y, width, height;
};
constexpr float SCREEN_ON_MAP_WIDTH = 40.0f, SCREEN_ON_MAP_HEIGHT = 24.0f;
constexpr float ScreensWide(int columns) { return columns / 25.0f * SCREEN_ON_MAP_WIDTH; }
const MapRect CAVERN_ON_MAP{0, 80.0f, 0.0f, ScreensWide(CAVERN_COLUMNS), SCREEN_ON_MAP_HEIGHT};
// The vault lies behind the cavern's east half, where its doorway is, and the story shrine
// beyond the vault's east wall; the showcase rooms lie behind the cavern's doorways, in a
// row under it on the same inner layer, west to east as their doorways, a gap between each
// two: no passage joins them.
const MapRect VAULT_ON_MAP{1, 120.0f, 0.0f, ScreensWide(VAULT_COLUMNS), SCREEN_ON_MAP_HEIGHT};
const MapRect SHRINE_ON_MAP{1, VAULT_ON_MAP.x + VAULT_ON_MAP.width, 0.0f, SCREEN_ON_MAP_WIDTH, SCREEN_ON_MAP_HEIGHT};
constexpr float SHOWCASE_GAP = 4.0f;
// A passage off a room's edge, from the top of its floor to its top.
constexpr float PORTAL_WIDTH = 1.5f;

ptree MapRoom(const MapRect& rect) {
  ptree room;
  room.put("placement", rect.layer);
  room.put("x", rect.x);
  room.put("y", rect.y);
  room.put("width", rect.width);
  room.put("height", rect.height);
  return room;
}

// An edge portal drawn along the room's left or right edge; its y is its upper edge.
ptree MapPortal(const ptree& room, bool right, const std::string& id) {
  const float x = room.get<float>("x"), width = room.get<float>("width");
  const float y = room.get<float>("y"), height = room.get<float>("height");
  ptree portal;
  portal.put("x", right ? x + width - PORTAL_WIDTH : x);
  portal.put("y", y + height);
  portal.put("width", PORTAL_WIDTH);
  portal.put("height", height * (ROWS - FLOOR_ROWS) / ROWS);
  portal.put("id", id);
  return portal;
}

// A doorway in a room of this many columns, at the point on the map where it stands on
// the floor.
ptree MapDoor(const MapRect& room, int columns, int column, const std::string& id) {
  ptree door;
  door.put("x", room.x + (column + 0.5f) * room.width / columns);
  door.put("y", room.y + room.height * FLOOR_ROWS / ROWS);
  door.put("id", id);
  return door;
}

void AddIcon(ptree& room, const std::string& icon) {
  ptree icons;
  icons.push_back({"", ptree(icon)});
  room.add_child("icons", icons);
}

void AddList(ptree& room, const std::string& key, const ptree& item) {
  ptree list;
  list.push_back({"", item});
  room.add_child(key, list);
}

} // namespace

void PlaceShowcaseDoor(Content::LevelBuilder& room) {
  for (const ShowcaseDoor& door : ShowcaseDoors()) {
    if (door.level != room.data.levelName) continue;
    room.place(DOORWAY, door.roomX, door.roomY, 1, 2);
    room.text("sourceId", door.roomDoor).text("targetId", door.cavernDoor).text("destination", CAVERN_LEVEL);
    return;
  }
  throw std::logic_error("No doorway of the cavern leads to " + room.data.levelName);
}

void AddRoomPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddPicture(CAVERN_BACKDROP, Cavern(), atlas, pack);
  AddDoorSignPictures(atlas, pack);
  Sheet doorway;
  doorway.frameWidth = CELL;
  doorway.frameHeight = 2 * CELL;
  doorway.addFrame("default", Doorway());
  SurfaceProperty door;
  door.type = 44;
  door.resolve = false;
  door.script = DOOR_SCRIPT;
  AddSheet(DOORWAY, doorway, door, atlas, pack);
}

void PlaceStartRoomPortals(LevelData& room) {
  // Beyond the last column, so that a player arriving at the room's edge stands clear of it.
  const int columns = static_cast<int>(std::lround((room.bounds[1] - room.bounds[0]) / 0.08f));
  room.records.push_back(PortalRecord(static_cast<float>(columns), START_EAST, CAVERN_WEST, CAVERN_LEVEL));
}

void WriteRooms(const std::string& root) {
  WriteCavern(root);
  WriteVault(root);
}

void AddRoomsToMap(ptree& world) {
  const auto start = world.find(StartLevel());
  if (start != world.not_found()) AddList(start->second, "portals", MapPortal(start->second, true, START_EAST));
  ptree cavern = MapRoom(CAVERN_ON_MAP);
  AddList(cavern, "portals", MapPortal(cavern, false, CAVERN_WEST));
  AddList(cavern, "doors", MapDoor(CAVERN_ON_MAP, CAVERN_COLUMNS, CAVERN_VAULT_DOOR_COLUMN, CAVERN_DOOR));
  AddIcon(cavern, Keys::Map::CHARM_STATION);
  world.push_back({CAVERN_LEVEL, cavern});
  ptree vault = MapRoom(VAULT_ON_MAP);
  ptree vaultDoors;
  vaultDoors.push_back({"", MapDoor(VAULT_ON_MAP, VAULT_COLUMNS, VAULT_DOOR_COLUMN, VAULT_DOOR)});
  vaultDoors.push_back({"", MapDoor(VAULT_ON_MAP, VAULT_COLUMNS, VAULT_SHRINE_DOOR_COLUMN, VAULT_SHRINE_DOOR)});
  vault.add_child("doors", vaultDoors);
  world.push_back({VAULT_LEVEL, vault});
  ptree shrine = MapRoom(SHRINE_ON_MAP);
  AddList(shrine, "doors", MapDoor(SHRINE_ON_MAP, STORY_SHRINE_COLUMNS, STORY_SHRINE_DOOR_COLUMN, STORY_SHRINE_DOOR));
  world.push_back({STORY_SHRINE_LEVEL, shrine});
  float x = CAVERN_ON_MAP.x;
  for (const ShowcaseDoor& door : ShowcaseDoors()) {
    const MapRect rect{1, x, CAVERN_ON_MAP.y - SHOWCASE_GAP - SCREEN_ON_MAP_HEIGHT, ScreensWide(door.columns),
                       SCREEN_ON_MAP_HEIGHT};
    ptree room = MapRoom(rect);
    AddIcon(room, DoorSign(door.level));
    world.push_back({door.level, room});
    x += rect.width + SHOWCASE_GAP;
  }
}

void AddRoomTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  english.emplace_back(RUMBLE.key, RUMBLE.english);
  swedish.emplace_back(RUMBLE.key, RUMBLE.swedish);
}

} // namespace Velkor::Sample
