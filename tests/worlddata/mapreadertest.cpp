/*
 * Feeds JSON map files to the map reader and checks the worlds, rooms and room counts per area
 * that come back. The fixture writes each text into a temporary folder and hands its path to the
 * reader. Broken files must throw from the reader's constructor, while a bad world index throws
 * from the call that uses it.
 */
#include "support/tempdir.h"
#include "worlddata/mapreader.h"

#include <boost/property_tree/exceptions.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <gtest/gtest.h>

namespace Velkor {
namespace {

// Covers the odd shapes in one file: room keys with dots and slashes, a key given twice, a room
// without an area, an empty list, a hide value that is no boolean, and an empty world.
const char* const MAP = R"({
  "worlds": [
    {
      "town-1/ending.level": {"placement": 1, "x": 1.5, "y": "2", "width": 3, "height": 4,
        "icons": ["chest", "door"],
        "consumables": {"gems": ["g1", "g2"], "none": []},
        "portals": [{"x": 1, "y": 2, "width": 3, "height": 4, "id": "p1", "hide": true},
                    {"x": 5, "y": 6, "width": 7, "height": 8, "id": "p2", "hide": "maybe"}],
        "doors": [{"x": 9, "y": 10, "id": "d1"}]},
      "dark-mine/a.level": {"placement": 0, "x": 0, "y": 0, "width": 1, "height": 1},
      "dark-mine/b.level": {"placement": 0, "x": 0, "y": 0, "width": 1, "height": 1},
      "dark-mine/b.level": {"placement": 2, "x": 0, "y": 0, "width": 1, "height": 1},
      "loose": {"placement": 0, "x": 0, "y": 0, "width": 1, "height": 1}
    },
    {},
    {"other/x.level": {"placement": 0, "x": 0, "y": 0, "width": 1, "height": 1}}
  ]
})";

class MapReaderTest : public ::testing::Test {
protected:
  // Each call replaces map.json, so build the reader from the returned path before writing the
  // next text.
  std::string write(const std::string& text) {
    dir.write("map.json", text);
    return dir.file("map.json");
  }
  Tests::TempDir dir;
};

TEST_F(MapReaderTest, ReadsRoomsWithDottedKeys) {
  const Map::MapReader reader(write(MAP));
  ASSERT_EQ(3u, reader.worldCount());
  const Map::World world = reader.rooms(0);
  // Five entries give four rooms because dark-mine/b.level appears twice. The later one wins, as
  // its placement of 2 shows below.
  ASSERT_EQ(4u, world.size());
  const Map::RoomData& room = world.at("town-1/ending.level");
  EXPECT_EQ(1, room.placement);
  EXPECT_FLOAT_EQ(1.5f, room.x);
  EXPECT_FLOAT_EQ(2.0f, room.y);
  EXPECT_EQ((std::vector<std::string>{"chest", "door"}), room.icons);
  EXPECT_EQ((std::vector<std::string>{"g1", "g2"}), room.consumables.at("gems"));
  // An empty consumables list leaves no key behind, so at("none") would throw.
  EXPECT_EQ(0u, room.consumables.count("none"));
  ASSERT_EQ(2u, room.portals.size());
  EXPECT_EQ("p1", room.portals[0].id);
  EXPECT_TRUE(room.portals[0].hide);
  // The text maybe does not convert to a boolean and reads as false instead of raising an error.
  EXPECT_FALSE(room.portals[1].hide);
  EXPECT_FLOAT_EQ(8.0f, room.portals[1].height);
  ASSERT_EQ(1u, room.doors.size());
  EXPECT_FLOAT_EQ(9.0f, room.doors[0].x);
  // The door in the map has no width, height or hide; missing ones fall back to 0 and false,
  // whereas a room without a height is refused.
  EXPECT_FLOAT_EQ(0.0f, room.doors[0].width);
  EXPECT_FALSE(room.doors[0].hide);

  const Map::RoomData& plain = world.at("loose");
  EXPECT_TRUE(plain.icons.empty() && plain.consumables.empty() && plain.portals.empty() && plain.doors.empty());
  EXPECT_EQ(2, world.at("dark-mine/b.level").placement);
  EXPECT_TRUE(reader.rooms(1).empty());
}

TEST_F(MapReaderTest, RoomCountAddsTheFixedAreas) {
  const Map::MapReader reader(write(MAP));
  const auto counts = reader.roomCount(0);
  // The map holds just three dark-mine entries, so the rest of the 35 is a fixed addition. The
  // next three areas are not in the map at all.
  EXPECT_EQ(35u, counts.at("dark-mine"));
  EXPECT_EQ(7u, counts.at("the-void"));
  EXPECT_EQ(5u, counts.at("deep-jungle"));
  EXPECT_EQ(6u, counts.at("magnus-space"));
  EXPECT_EQ(1u, counts.at("town-1"));
  // A key without a slash counts as an area of its own.
  EXPECT_EQ(1u, counts.at("loose"));
  // The fixed additions depend on the world index: the empty world 1 still reports ardur, and
  // world 2 gains nothing.
  EXPECT_EQ((std::unordered_map<std::string, unsigned long>{{"ardur", 10}}), reader.roomCount(1));
  EXPECT_EQ((std::unordered_map<std::string, unsigned long>{{"other", 1}}), reader.roomCount(2));
  EXPECT_THROW(reader.roomCount(3), std::out_of_range);
  EXPECT_THROW(reader.rooms(-1), std::out_of_range);
}

TEST_F(MapReaderTest, BrokenFilesRaiseTheReaderErrors) {
  EXPECT_THROW(Map::MapReader(dir.file("missing.json")), boost::property_tree::json_parser_error);
  EXPECT_THROW(Map::MapReader(write("{\"worlds\": [")), boost::property_tree::json_parser_error);
  // Nesting this deep must come back as a parser error rather than use up the call stack.
  EXPECT_THROW(Map::MapReader(write("{\"worlds\": " + std::string(100000, '['))), boost::property_tree::json_parser_error);
  EXPECT_THROW(Map::MapReader(write("{}")), boost::property_tree::ptree_bad_path);
  EXPECT_THROW(Map::MapReader(write(R"({"worlds": [{"a/b.level": {"placement": 0, "x": 0, "y": 0, "width": 1}}]})")),
               boost::property_tree::ptree_bad_path);
  // A value that is present but does not convert raises ptree_bad_data; a missing one, like the
  // height above, raises ptree_bad_path.
  EXPECT_THROW(
      Map::MapReader(write(R"({"worlds": [{"a/b.level": {"placement": "top", "x": 0, "y": 0, "width": 1, "height": 1}}]})")),
      boost::property_tree::ptree_bad_data);
}

} // namespace
} // namespace Velkor
