// The sample content the map screens draw: its pictures, areas, rooms and texts.
#include "core/exceptions.h"
#include "core/jsonio.h"
#include "resources/playerkeys.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "samplecontent/rooms.h"
#include "samplecontent/sheetframe.h"
#include "support/tempdir.h"
#include "worlddata/colormap.h"
#include "ui/map/mapdiscoveryelement.h"
#include "worlddata/mapkeys.h"
#include "worlddata/areainfoconfiguration.h"
#include "worlddata/mapreader.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Velkor {
namespace {

class MapContentTest : public ::testing::Test {
protected:
  // The pack, the map and data/config.json are opened by relative path, so the directory must
  // change before any of them is read.
  Tests::ScopedCwd cwd_{DUSK_SAMPLE_CONTENT};
};

// The area is the folder before the first slash: duskspire/c01.level gives duskspire. Without a
// slash, find returns npos and the whole string comes back.
std::string AreaOf(const std::string& level) { return level.substr(0, level.find('/')); }

// A missing or non-numeric channel makes get throw, so a broken colour fails the test instead of
// reading as zero.
Color ColourAt(const boost::property_tree::ptree& node) {
  return Color(node.get<int>("r"), node.get<int>("g"), node.get<int>("b"));
}

bool HasTrack(const Resource& resource, const std::string& name) {
  const auto& tracks = resource.trackCollection.tracks;
  return std::any_of(tracks.begin(), tracks.end(), [&name](const Track& t) { return t.name == name; });
}

TEST_F(MapContentTest, EveryAreaColourAndItsPortalColourAreOnThePalette) {
  const auto config = Json::ReadFile("data/config.json");
  int areas = 0;
  for (const auto& [key, area] : config.get_child("areas")) {
    ++areas;
    // Three colours are tried for each area: its own, its highlight, and the portal colour
    // computed from its own. The check counts on colorKey throwing for a colour that is not on the
    // palette.
    for (const Color& colour : {ColourAt(area.get_child("map_color")), ColourAt(area.get_child("map_highlight")),
                                Map::PortalColor(ColourAt(area.get_child("map_color")))})
      EXPECT_NO_THROW(colorKey(colour.red, colour.green, colour.blue)) << key;
  }
  // The lower bound keeps the test from passing on an empty list, where the loop would check
  // nothing.
  EXPECT_GE(areas, 23);
}

TEST_F(MapContentTest, TheMapHasEveryListedAreaAHiddenRoomAndOneCutOff) {
  const Map::MapReader map(Map::MAP_FILE);
  const AreaInfoConfiguration areas("data/config.json");
  // The loop below asks for worlds 0 and 1 by number, so the test stops here if the count differs.
  ASSERT_EQ(2u, map.worldCount());
  std::set<std::string> mapped;
  bool hidden = false, cutOff = false;
  for (int world = 0; world < 2; ++world) {
    for (const auto& [level, room] : map.rooms(world)) {
      // A path of no configured area resolves to the default area, so the returned key has to be
      // compared with the folder name to notice it.
      const AreaInfo area = areas.resolveFromPath(level);
      EXPECT_EQ(AreaOf(level), area.areaKey) << level << " lies in a configured area";
      EXPECT_EQ(world, area.world) << level;
      EXPECT_GT(room.width, 0.0f) << level;
      EXPECT_GT(room.height, 0.0f) << level;
      mapped.insert(area.areaKey);
      // These two flags gather over both worlds: one hidden room and one disconnected area
      // anywhere are enough.
      hidden = hidden || level.find("/_hidden/") != std::string::npos;
      cutOff = cutOff || area.disconnected;
    }
  }
  // An area counts as mapped when at least one room in either world resolves to it.
  for (const std::string& key : UI::DiscoveryAreaOrder()) EXPECT_EQ(1u, mapped.count(key)) << key;
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(cutOff);
  EXPECT_EQ(1u, map.rooms(1).count("ardur/a01.level"));
  EXPECT_EQ(0, map.rooms(0).at("duskspire/c01.level").placement);
}

TEST_F(MapContentTest, PackHoldsThePaletteAndTheMapPictures) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const ResourceIndex& index = atlas->resourceIndex();
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  for (const Map::PaletteTile& tile : Map::PaletteTiles()) {
    ASSERT_EQ(1u, index.count(tile.resource)) << tile.resource;
    const Pak::AtlasTexel& texel = atlas->atlasMap().at(index.at(tile.resource).atlasKey);
    // This is the pixel 8 right and 8 down from the tile's corner, at four bytes a pixel. In a
    // sheet 256 wide, a tile at (32, 16) gives (24 * 256 + 40) * 4 = 24736.
    const unsigned char* p = &pixels.rgba[(static_cast<size_t>(texel.y + 8) * pixels.width + texel.x + 8) * 4];
    // The skip comes after the lookups, so this tile's resource must still be in the pack; only
    // its colour goes unchecked.
    if (tile.color == Color(0, 0, 1)) continue;  // shares the black tile
    EXPECT_EQ(tile.color, Color(p[0], p[1], p[2])) << tile.resource;
  }

  EXPECT_EQ(1u, index.count(Keys::Map::CROSSHAIR));
  for (const char* corner : {"ul", "ur", "ll", "lr"})
    EXPECT_TRUE(HasTrack(index.at(Keys::Map::HOVER_CORNER), corner)) << corner;
  // index.at throws for an icon that is not in the pack, so a missing resource fails here as well
  // as a missing track.
  for (const std::string& icon : {Keys::Map::CHECKPOINT, Keys::Map::MAP_PIECE, Keys::Map::CHARM_STATION,
                                  Keys::Map::ITEM, Keys::Map::PORTAL, Keys::Map::RECHARGE_AMMO,
                                  Keys::Map::RECHARGE_HEALTH, Keys::Map::SKULL, Keys::Map::USER_MARK})
    EXPECT_TRUE(HasTrack(index.at(icon), "default")) << icon;
  EXPECT_TRUE(HasTrack(index.at(Keys::Map::DOOR), "closed"));
  EXPECT_TRUE(HasTrack(index.at(Keys::Map::DOOR), "opened"));
  EXPECT_TRUE(HasTrack(index.at(Keys::Hud::HUD_ELEMS), Keys::Map::POSITION_TRACK));

  // Every icon the map names is in the pack.
  const Map::MapReader map(Map::MAP_FILE);
  for (int world = 0; world < 2; ++world)
    for (const auto& [level, room] : map.rooms(world)) {
      for (const std::string& icon : room.icons) EXPECT_EQ(1u, index.count(icon)) << level << " " << icon;
      if (!room.doors.empty()) {
        // Doors are listed apart from the icons, so a room that has some needs its own check for
        // the door picture.
        EXPECT_EQ(1u, index.count(Keys::Map::DOOR)) << level;
      }
    }
  // The cavern's charm shrine shows on the map.
  const std::vector<std::string> cavern = map.rooms(0).at("duskspire/c02.level").icons;
  EXPECT_NE(cavern.end(), std::find(cavern.begin(), cavern.end(), Keys::Map::CHARM_STATION));
}

// The map centres the skull's tile on the place of death at a sixteenth of a cell a pixel,
// whatever its zoom. A one-screen room on the minimap (zoom 0.5) is three quarters of a cell
// high, its icons half a cell square in its middle: a skull that keeps within a quarter cell
// of the place of death is no larger than an icon and, on a room's edge, stays off the
// icons of the room beside it.
TEST_F(MapContentTest, TheSkullKeepsWithinAQuarterCellOfThePlaceOfDeath) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  const Tests::SheetFrame skull(*atlas, pixels, atlas->resourceIndex().at(Keys::Map::SKULL));
  // At a sixteenth of a cell a pixel, 16 pixels make the tile one cell wide, with its centre on
  // the line between pixels 7 and 8. The limits below hold only for this size.
  ASSERT_EQ(16, skull.width);
  ASSERT_EQ(16, skull.height);
  // The box starts inside out, so the first opaque pixel sets all four sides. If there is none,
  // right stays -1 and the ASSERT after the loop catches it.
  int left = 16, right = -1, top = 16, bottom = -1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (skull.opaque(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "the skull shows nothing";
  // Pixels 4 to 11 cover the span from 4 to 12, which is 4 pixels either side of the centre at 8,
  // and 4 / 16 is the quarter cell.
  EXPECT_GE(left, 4);
  EXPECT_LE(right, 11);
  EXPECT_GE(top, 4);
  EXPECT_LE(bottom, 11);
}

TEST_F(MapContentTest, EveryShowcaseRoomIsOnTheMapOfItsArea) {
  // Off the map the big map reads "~ ??? ~" and the minimap shows nothing; a room of no
  // configured area would also be named by the default area.
  const Map::MapReader map(Map::MAP_FILE);
  const AreaInfoConfiguration areas("data/config.json");
  for (const Sample::ShowcaseDoor& door : Sample::ShowcaseDoors()) {
    const AreaInfo area = areas.resolveFromPath(door.level);
    EXPECT_EQ(AreaOf(door.level), area.areaKey) << door.level << " lies in a configured area";
    // rooms is called with this world next, so a number beyond the map's worlds has to stop the
    // test first.
    ASSERT_LT(static_cast<size_t>(area.world), map.worldCount()) << door.level;
    EXPECT_EQ(1u, map.rooms(area.world).count(door.level)) << door.level << " is on the map";
  }
}

TEST_F(MapContentTest, NoTwoRoomsOfALayerOverlapAndEachRoomsPortalsAndDoorsLieOnIt) {
  // Map units, y up: a room spans y to y + height, a portal y - height to y, a door is a point.
  const Map::MapReader map(Map::MAP_FILE);
  constexpr float SLACK = 0.001f;
  for (size_t world = 0; world < map.worldCount(); ++world) {
    const auto rooms = map.rooms(static_cast<int>(world));
    for (const auto& [level, room] : rooms) {
      for (const auto& [other, box] : rooms) {
        // Comparing names in one direction visits each pair once and skips a room against itself.
        // Rooms on different layers may cover the same place.
        if (level >= other || room.placement != box.placement) continue;
        // Two boxes overlap when they do so on both axes. The slack lets neighbours share an edge:
        // spans 0 to 1 and 1 to 2 pass, because 1 < 1 - 0.001 is false.
        EXPECT_FALSE(room.x < box.x + box.width - SLACK && box.x < room.x + room.width - SLACK &&
                     room.y < box.y + box.height - SLACK && box.y < room.y + room.height - SLACK)
            << level << " and " << other << " overlap on layer " << room.placement;
      }
      // Here the slack widens the room, so a portal or door exactly on its edge still counts after
      // rounding.
      const auto on = [&](float x, float y) {
        return x >= room.x - SLACK && x <= room.x + room.width + SLACK && y >= room.y - SLACK &&
               y <= room.y + room.height + SLACK;
      };
      // The portal's upper left and lower right corners are tested; with both inside the room's
      // rectangle, the rest of the portal is too.
      for (const Map::PortalData& portal : room.portals)
        EXPECT_TRUE(on(portal.x, portal.y) && on(portal.x + portal.width, portal.y - portal.height))
            << "portal " << portal.id << " of " << level << " at (" << portal.x << ", " << portal.y << ")";
      for (const Map::PortalData& door : room.doors)
        EXPECT_TRUE(on(door.x, door.y)) << "door " << door.id << " of " << level << " at (" << door.x << ", "
                                        << door.y << ")";
    }
  }
}

TEST_F(MapContentTest, EachShowcaseDoorwayHasASignOfItsOwnThatItsRoomShowsOnTheMap) {
  // The cavern's doorways look alike: what tells them apart is the picture right above
  // each, and the room behind it carries the same picture on the map.
  const LevelData cavern = ParseLevel(ReadLevelFile(LevelFilePath(Sample::CAVERN_LEVEL, 0), Sample::CAVERN_LEVEL),
                                      Sample::CAVERN_LEVEL);
  // A record stores its resource as an index into the level's name list, and at throws if the
  // index is out of range.
  const auto resourceOf = [&](const LevelRecord& record) { return cavern.resourceNames.at(record.resourceIndex); };
  // Finds the doorway whose sourceId argument equals the id, or returns null. The pointer leads
  // into cavern.records, which is const here and so stays put for the address comparison further
  // down.
  const auto doorway = [&](const std::string& id) -> const LevelRecord* {
    for (const LevelRecord& record : cavern.records)
      if (resourceOf(record) == Sample::DOORWAY)
        for (const ParsedArg& argument : record.arguments)
          if (argument.name == "sourceId" && argument.value == id) return &record;
    return nullptr;
  };
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  // Copies a picture's pixels out of the sheet row by row, because its rows are not adjacent
  // there. The copies let two signs be compared by look, whatever their resource names.
  const auto picture = [&](const std::string& resource) {
    const Pak::AtlasTexel& texel = atlas->atlasMap().at(atlas->resourceIndex().at(resource).atlasKey);
    std::vector<unsigned char> bytes;
    for (int y = 0; y < texel.height; ++y) {
      const auto row = pixels.rgba.begin() + (static_cast<long>(texel.y + y) * pixels.width + texel.x) * 4;
      bytes.insert(bytes.end(), row, row + texel.width * 4);
    }
    return bytes;
  };
  const Map::MapReader map(Map::MAP_FILE);
  // A sign may hang up to half a cell, about 0.067, above the doorway.
  constexpr float CELL_HEIGHT = 2.0f / 15.0f, SLACK = 0.001f;
  std::vector<std::vector<unsigned char>> seen;
  for (const Sample::ShowcaseDoor& door : Sample::ShowcaseDoors()) {
    SCOPED_TRACE(door.cavernDoor);
    const LevelRecord* way = doorway(door.cavernDoor);
    ASSERT_NE(way, nullptr);
    std::vector<std::string> signs;
    for (const LevelRecord& record : cavern.records) {
      // A record's y is its top edge and it spans twice its scale: y 0.5 with scaleY 0.1 puts the
      // bottom at 0.3.
      const float bottom = record.y - 2 * record.scaleY;
      // The sign must share more than the slack of the doorway's width, and its bottom edge must
      // lie between the doorway's top and half a cell over it. A picture that only touches the
      // doorway's side is not counted.
      const bool above = record.x < way->x + 2 * way->scaleX - SLACK && way->x < record.x + 2 * record.scaleX - SLACK &&
                         bottom >= way->y - SLACK && bottom <= way->y + CELL_HEIGHT / 2;
      if (&record != way && above) signs.push_back(resourceOf(record));
    }
    // None or two would leave it open which picture marks the door, and front() below needs at
    // least one.
    ASSERT_EQ(1u, signs.size()) << "one picture right over the doorway";
    // World 0 is fixed here, so a showcase room placed in another world makes at throw.
    const std::vector<std::string> icons = map.rooms(0).at(door.level).icons;
    EXPECT_NE(icons.end(), std::find(icons.begin(), icons.end(), signs.front())) << door.level << " on the map";
    const std::vector<unsigned char> look = picture(signs.front());
    // Pixels are compared, not names, so two resources with the same picture count as one sign
    // used twice.
    EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), look)) << signs.front() << " looks like another sign";
    seen.push_back(look);
  }
}

TEST_F(MapContentTest, BothLanguagesHaveTheMapTextsAndAreaNames) {
  I18n i18n(Intl::ReadAllLanguages(), Intl::DEFAULT_LANG);
  // The checks below can only notice a missing text if looking it up throws, so this has to be set
  // before the first lookup.
  i18n.setAllowFailure(false);
  std::vector<std::string> keys = {"ui.big_map.zoom",   "ui.big_map.layer", "ui.big_map.icons",
                                   "ui.big_map.legend", "ui.big_map.close", "ui.big_map.mark",
                                   "ui.big_map.unmark", "ui.world_discovery.header", "ui.world_discovery.total"};
  for (const char* legend : {"checkpoint", "map_piece", "charm_shrine", "item", "fast_travel_portal",
                             "ammo_recharger", "health_recharger", "last_place_of_death", "untraversed_door",
                             "traversed_door", "user_placed_marker"})
    keys.push_back(std::string("ui.big_map.legend.") + legend);
  const auto config = Json::ReadFile("data/config.json");
  // The name in the config is itself a text key, so it is looked up in both languages like the
  // others.
  for (const auto& [key, area] : config.get_child("areas")) keys.push_back(area.get<std::string>("name"));
  for (const std::string& code : {std::string(Intl::DEFAULT_LANG), std::string("sv-se")}) {
    // Lookups use the language set last, so it must be switched before the keys are tried.
    i18n.lang(code);
    for (const std::string& key : keys) EXPECT_NO_THROW(i18n.t(key)) << code << " " << key;
  }
}

} // namespace
} // namespace Velkor
