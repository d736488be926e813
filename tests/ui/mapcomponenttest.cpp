/*
 * Checks how one room of the map is drawn, comparing the draws that reach the target with
 * positions worked out by hand. The fixture reads a room and its area from JSON, builds a
 * component from them and the profile, and sets zoom and translation before each render. Opened
 * doors, used portals, taken items and the place of death come from the profile, so tests set them
 * before building the component. Draws pile up in the target until it is cleared. The last tests
 * cover the lookup from a colour to its palette tile.
 */
#include "ui/mapfixture.h"

#include "core/exceptions.h"
#include "worlddata/colormap.h"
#include "ui/map/mapcomponent.h"
#include "worlddata/mapkeys.h"
#include "worlddata/areainfoconfiguration.h"
#include "worlddata/mapreader.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace Velkor::Map {
namespace {

using Tests::MapData::A1;
namespace Tiles = Tests::Tiles;

constexpr float EPS = 1e-4f;

class MapComponentTest : public Tests::MapTest {
protected:
  // Reads the map file afresh and looks in world 0 alone, so the level must belong to that world.
  RoomData room(const std::string& level) const { return MapReader(MAP_FILE).rooms(0).at(level); }
  AreaInfo area(const std::string& level) const { return areas.resolveFromPath(level); }
  std::unique_ptr<Component> make(const std::string& level, bool blinking = false) {
    return std::make_unique<Component>(level, profile.get(), &context, room(level), area(level), blinking);
  }
  // A visited-room drawing with zoom 2, translation (1, -1), the player at map (32, 16)
  // and pan (0.5, -0.25).
  void draw(Component& c, bool current = false, int layer = 0, bool icons = true, double dt = 0.0) {
    // At zoom 2, 16 map units are two grid units, so one map unit is 1/8. Grid x is map x / 8 - 32
    // / 8 + 1 + 2 x 0.5, which is map x / 8 - 2. Grid y is map y / 8 - 16 / 8 - 1 - 2 x 0.25,
    // which is map y / 8 - 3.5. The expected numbers below follow from these two. The player's x
    // is passed negated, the y is not.
    c.setZoomLevel(2.0f);
    c.translateGrid(1.0f, -1.0f);
    c.render(dt, current, -32.0f, 16.0f, 0.5f, -0.25f, layer, icons);
  }

  // The base class is built first, so data/config.json is already written and the working folder
  // set when this relative path is read.
  AreaInfoConfiguration areas{"data/config.json"};
};

void ExpectPlaced(const Tests::Draw& d, float x, float y, float w, float h, float z) {
  EXPECT_NEAR(x, d.x, EPS);
  EXPECT_NEAR(y, d.y, EPS);
  EXPECT_NEAR(w, d.width, EPS);
  EXPECT_NEAR(h, d.height, EPS);
  // Neighbouring parts are only 1e-5 apart in depth, which EPS could not tell apart.
  EXPECT_NEAR(z, d.z, 1e-6f);
}

TEST_F(MapComponentTest, VisitedRoomPlacesEachPartByItsFormula) {
  // Each of these calls shows up in one check below: the item is taken, door-a is open, portal
  // east is used and the skull is drawn.
  profile->setBoolean("chest-a1", true, false);
  profile->openDoor(A1, "door-a", Tests::MapData::A2, "door-b");
  profile->visitMapRoom(A1, "east");
  profile->setRoomOfDeath(A1, -16.0f, 8.0f);
  auto c = make(A1);
  c->setMark(Keys::Map::USER_MARK);
  c->alpha(0.8f);
  draw(*c);

  // R: the room, extending up from its lower edge.
  const auto rectangle = target.of(Tiles::ALPHA);
  ASSERT_EQ(1u, rectangle.size());
  // Map (0, 0) gives (-2, -3.5), and 64 x 32 map units become 8 x 4.
  ExpectPlaced(rectangle[0], -2.0f, -3.5f, 8.0f, -4.0f, 0.9999f);
  EXPECT_FLOAT_EQ(0.8f, rectangle[0].color.a);
  EXPECT_TRUE(target.of(Tiles::ALPHA_LIT).empty());

  // D: the shown door stands on its point, opened; the hidden one is not drawn.
  const auto doors = target.of(Keys::Map::DOOR);
  ASSERT_EQ(1u, doors.size());
  // The door's point, map (32, 0), is at (2, -3.5). The 2 x 2 picture is centred on it across, 2 -
  // 1 = 1, and its upper edge is the y given, -3.5 + 2 = -1.5.
  ExpectPlaced(doors[0], 1.0f, -1.5f, 2.0f, 2.0f, 0.99991f);
  EXPECT_EQ("opened", doors[0].track);

  // P: the used 1 x 1 portal three units wide in the brightened colour; the 1 x 2 one grey.
  const auto portals = target.of(Tiles::ALPHA_PORTAL);
  ASSERT_EQ(2u, portals.size());
  // Map (64, 16) gives (6, -1.5) and one unit is 0.125. Three units centred on the portal start
  // one unit further left, at 5.875, and the lower edge is one portal height below the point, at
  // -1.625. The used portal also gets a larger depth than the unused one, which shares the room's.
  ExpectPlaced(portals[0], 5.875f, -1.625f, 0.375f, -0.125f, 0.99991f);
  // The area colour (0, 136, 136) with 15 added to each channel.
  EXPECT_NEAR(15.0f / 255, portals[0].color.r, 1e-5);
  EXPECT_NEAR(151.0f / 255, portals[0].color.g, 1e-5);
  ExpectPlaced(portals[1], -2.0f, 0.25f, 0.125f, -0.25f, 0.9999f);
  EXPECT_NEAR(100.0f / 255, portals[1].color.r, 1e-5);

  // I: four slots (the taken item keeps its count), offset by -(4 + 1) x 0.125.
  EXPECT_TRUE(target.of(Keys::Map::ITEM).empty());
  // The room's centre is (2, -1.5), so the row starts at 2 - 0.625 = 1.375. The drawn icons follow
  // 0.4 apart: the taken item leaves no gap, although it counts in the offset.
  ExpectPlaced(target.of(Keys::Map::CHECKPOINT).at(0), 1.375f, -1.25f, 0.5f, 0.5f, 0.99993f);
  ExpectPlaced(target.of(Keys::Map::PORTAL).at(0), 1.775f, -1.25f, 0.5f, 0.5f, 0.99993f);
  ExpectPlaced(target.of(Keys::Map::USER_MARK).at(0), 2.175f, -1.25f, 0.5f, 0.5f, 0.99993f);

  // S: the skull where the profile says the player died.
  const auto skull = target.of(Keys::Map::SKULL);
  ASSERT_EQ(1u, skull.size());
  // The stored x has its sign turned: -16 stands for map x 16, which gives 16 / 8 - 2 = 0, and 8 /
  // 8 - 3.5 = -2.5 for y. The skull is drawn half a unit to the left of and above that point.
  EXPECT_NEAR(-0.5f, skull[0].x, EPS);
  EXPECT_NEAR(-2.0f, skull[0].y, EPS);
  EXPECT_NEAR(0.99992f, skull[0].z, 1e-6f);

  // The target lists draws in the order they were made, so this also catches a part drawn twice or
  // one too many.
  std::vector<std::string> order;
  for (const Tests::Draw& d : target.draws) order.push_back(d.resource);
  EXPECT_THAT(order, ::testing::ElementsAre(Tiles::ALPHA, Keys::Map::DOOR, Tiles::ALPHA_PORTAL, Tiles::ALPHA_PORTAL,
                                            Keys::Map::CHECKPOINT, Keys::Map::PORTAL, Keys::Map::USER_MARK,
                                            Keys::Map::SKULL));
}

TEST_F(MapComponentTest, ARoomOffTheShownLayerIsDimmedWithoutDoorsPortalsOrHighlight) {
  profile->setRoomOfDeath(A1, -16.0f, 8.0f);
  auto c = make(A1, true);
  c->setMark(Keys::Map::USER_MARK);
  // Layer 1 is shown while the room lies on layer 0. That must win over the room being the current
  // one and made to blink.
  draw(*c, true, 1);

  const auto rectangle = target.of(Tiles::ALPHA);
  ASSERT_EQ(1u, rectangle.size());
  EXPECT_NEAR(0.9998f, rectangle[0].z, 1e-6f);
  EXPECT_FLOAT_EQ(0.25f, rectangle[0].color.a);
  EXPECT_TRUE(target.of(Tiles::ALPHA_LIT).empty());
  EXPECT_TRUE(target.of(Keys::Map::DOOR).empty());
  EXPECT_TRUE(target.of(Tiles::ALPHA_PORTAL).empty());
  // The chest flag is not set here, so the item is drawn like the others.
  for (const std::string& icon : {Keys::Map::CHECKPOINT, Keys::Map::ITEM, Keys::Map::PORTAL, Keys::Map::USER_MARK}) {
    const auto drawn = target.of(icon);
    ASSERT_EQ(1u, drawn.size()) << icon;
    EXPECT_NEAR(0.99981f, drawn[0].z, 1e-6f) << icon;
    EXPECT_FLOAT_EQ(0.25f, drawn[0].color.a) << icon;
  }
  // Off the layer the skull has a larger depth value than the icons. On the shown layer it is the
  // other way round, 0.99992 against 0.99993.
  EXPECT_NEAR(0.99982f, target.of(Keys::Map::SKULL).at(0).z, 1e-6f);
}

TEST_F(MapComponentTest, ThePlayersRoomBlinksEveryHalfSecondOnlyWhenMadeTo) {
  for (const bool blinking : {true, false}) {
    auto c = make(A1, blinking);
    target.clear();
    // Two seconds of frames: the tile drawn in each.
    std::vector<bool> lit;
    for (int frame = 0; frame < 120; ++frame) {
      // The target is not cleared between frames, so a frame was lit if the number of lit tiles
      // grew.
      const size_t before = target.of(Tiles::ALPHA_LIT).size();
      draw(*c, true, 0, true, 1.0 / 60);
      lit.push_back(target.of(Tiles::ALPHA_LIT).size() > before);
    }
    if (!blinking) {
      EXPECT_EQ(120, std::count(lit.begin(), lit.end(), true));
      continue;
    }
    // Runs of 30 or 31 frames, the highlight first.
    std::vector<int> runs{1};
    // Frame 0 is already counted in the first run, so the comparison starts at frame 1.
    for (size_t i = 1; i < lit.size(); ++i) {
      if (lit[i] == lit[i - 1]) ++runs.back();
      else runs.push_back(1);
    }
    EXPECT_TRUE(lit.front());
    ASSERT_GE(runs.size(), 3u);
    // The last run is left out because the end of the two seconds may cut it short.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
      // Half a second is 30 frames, but a sum of 1/60 steps can fall just short of it and need one
      // more.
      EXPECT_GE(runs[i], 30) << i;
      EXPECT_LE(runs[i], 31) << i;
    }
  }
}

TEST_F(MapComponentTest, SeenRoomsAreGreyUnlessHidden) {
  auto seen = make(A1);
  seen->setZoomLevel(2.0f);
  seen->translateGrid(1.0f, -1.0f);
  seen->alpha(0.5f);
  seen->renderNotVisited(0.0, -32.0f, 16.0f, 0.5f, -0.25f, 0);
  seen->renderNotVisited(0.0, -32.0f, 16.0f, 0.5f, -0.25f, 1);
  const auto grey = target.of(Tiles::GREY);
  ASSERT_EQ(2u, grey.size());
  ExpectPlaced(grey[0], -2.0f, -3.5f, 8.0f, -4.0f, 0.9999f);
  EXPECT_FLOAT_EQ(0.5f, grey[0].color.a);
  EXPECT_NEAR(0.9998f, grey[1].z, 1e-6f);
  // Off the shown layer the room's own alpha is cut to a quarter: 0.5 x 0.25 = 0.125.
  EXPECT_FLOAT_EQ(0.125f, grey[1].color.a);

  auto hidden = make(Tests::MapData::HIDDEN);
  EXPECT_TRUE(hidden->hidden());
  target.clear();
  hidden->renderNotVisited(0.0, -32.0f, 16.0f, 0.0f, 0.0f, 0);
  EXPECT_TRUE(target.draws.empty());
  draw(*hidden);
  EXPECT_EQ(1u, target.of(Tiles::ALPHA).size()) << "visited, a hidden room is drawn";
}

TEST_F(MapComponentTest, AnIconIsTakenWhenEveryFlagListedForItIsSet) {
  RoomData data = room(A1);
  data.icons = {Keys::Map::ITEM, Keys::Map::MAP_PIECE, Keys::Map::CHECKPOINT};
  data.consumables = {{Keys::Map::ITEM, {}}, {Keys::Map::MAP_PIECE, {"k1", "k2"}}};
  struct Case {
    std::vector<std::string> flags;
    bool mapPieceShown;
  };
  // The profile keeps its flags from one case to the next, so each case may only add to the one
  // before. The component is built after the flags are set.
  for (const Case& test : {Case{{}, true}, Case{{"k1"}, true}, Case{{"k1", "k2"}, false}}) {
    for (const std::string& flag : test.flags) profile->setBoolean(flag, true, false);
    Component c(A1, profile.get(), &context, data, area(A1), false);
    target.clear();
    draw(c);
    EXPECT_TRUE(target.of(Keys::Map::ITEM).empty()) << "an empty list: always taken";
    EXPECT_EQ(test.mapPieceShown, !target.of(Keys::Map::MAP_PIECE).empty()) << test.flags.size();
    EXPECT_EQ(1u, target.of(Keys::Map::CHECKPOINT).size()) << "not listed: always shown";
  }
  Component c(A1, profile.get(), &context, data, area(A1), false);
  target.clear();
  draw(c, false, 0, false);
  EXPECT_TRUE(target.of(Keys::Map::CHECKPOINT).empty()) << "icons off";
}

TEST_F(MapComponentTest, AMarkKeepsItsIconUntilClearedAndAMissingOneIsReportedOnce) {
  auto c = make(A1);
  c->setMark(Keys::Map::USER_MARK);
  // The room is already marked, so this icon is ignored; a new one takes only after clearMark.
  c->setMark("RESOURCES\\ICONS\\USER_2");
  draw(*c);
  EXPECT_EQ(1u, target.of(Keys::Map::USER_MARK).size());
  c->clearMark();
  EXPECT_FALSE(c->isMarked());
  c->setMark("RESOURCES\\ICONS\\USER_2");
  target.clear();
  draw(*c);
  EXPECT_TRUE(target.of(Keys::Map::USER_MARK).empty());
  EXPECT_EQ(1u, target.of("RESOURCES\\ICONS\\USER_2").size());

  c->clearMark();
  Tests::LogCapture log;
  // The pack has no such picture. Each call is refused, but only the first is logged.
  for (int i = 0; i < 3; ++i) c->setMark("RESOURCES\\ICONS\\GONE");
  EXPECT_FALSE(c->isMarked());
  EXPECT_EQ(1, log.count("[warn]"));
  EXPECT_EQ(1, log.count(A1 + " is not drawn: the resource pack has no RESOURCES\\ICONS\\GONE"));
  target.clear();
  draw(*c);
  // Three slots start at 2 - (3 + 1) x 0.125 = 1.5; a slot kept for the refused mark would give
  // 1.375.
  EXPECT_NEAR(1.5f, target.of(Keys::Map::CHECKPOINT).at(0).x, EPS) << "a row of three, no slot for the mark";
}

TEST_F(MapComponentTest, LastSeenAreaFollowsTheGreyRectangleUntilTheRoomIsDrawnVisited) {
  auto c = make(A1);
  const auto start = c->lastSeenArea();
  // The area is x times 0.08 less 0.04, width times 0.04 and height times 0.0667. Before any
  // drawing the values are those of x 0, width 1 and height 1.
  EXPECT_NEAR(-0.04f, start[0], EPS);
  EXPECT_NEAR(0.0667f, start[1], EPS);
  EXPECT_NEAR(0.04f, start[2], EPS);
  EXPECT_NEAR(0.0667f, start[3], EPS);
  c->setZoomLevel(2.0f);
  c->translateGrid(1.0f, -1.0f);
  c->renderNotVisited(0.0, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  const auto seen = c->lastSeenArea();
  EXPECT_NEAR(0.08f * 1.0f - 0.04f, seen[0], EPS);
  EXPECT_NEAR(8.0f * 0.04f, seen[2], EPS);
  EXPECT_NEAR(-4.0f * 0.0666667f, seen[3], EPS);
  // This translates by (1, -1) a second time, yet x comes out as -2 and not -1: translateGrid sets
  // the translation and does not add to it.
  draw(*c);
  EXPECT_NEAR(0.08f * -2.0f - 0.04f, c->lastSeenArea()[0], EPS);
  c->renderNotVisited(0.0, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  EXPECT_NEAR(0.08f * -2.0f - 0.04f, c->lastSeenArea()[0], EPS) << "never back to the grey one";
}

TEST_F(MapComponentTest, TheSkullIsDecidedWhenTheRoomIsBuilt) {
  profile->setRoomOfDeath(A1, 0.0f, 0.0f);
  auto c = make(A1);
  // Moves the place of death out of a1. The component built before keeps its skull, one built
  // afterwards has none.
  profile->setRoomOfDeath(Tests::MapData::A2, 0.0f, 0.0f);
  draw(*c);
  EXPECT_EQ(1u, target.of(Keys::Map::SKULL).size());
  auto other = make(A1);
  target.clear();
  draw(*other);
  EXPECT_TRUE(target.of(Keys::Map::SKULL).empty());
}

TEST_F(MapComponentTest, ContentErrorsNameTheRoom) {
  RoomData data = room(A1);
  data.icons.push_back("RESOURCES\\ICONS\\NOWHERE");
  try {
    Component(A1, profile.get(), &context, data, area(A1), false);
    FAIL() << "built without its icon";
  } catch (const EngineException& e) {
    EXPECT_STREQ("Map room alpha/a1.level: the resource pack has no RESOURCES\\ICONS\\NOWHERE", e.what());
  }

  // A visible portal needs the area colour brightened by 15 in the palette too.
  AreaInfo dark = area(A1);
  // Black itself has a tile, so only the brightened portal colour (15, 15, 15) can fail here.
  dark.mapColor = Color(0, 0, 0);
  Tests::LogCapture log;
  try {
    Component(A1, profile.get(), &context, room(A1), dark, false);
    FAIL() << "built with a colour off the palette";
  } catch (const EngineException& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Map room alpha/a1.level of area alpha"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("(15, 15, 15)"));
  }
  EXPECT_EQ(1, log.count("[error] Color not found: (15, 15, 15)"));
  data = room(A1);
  // With every portal hidden the brightened colour is not looked up, and the same black area
  // builds.
  for (PortalData& portal : data.portals) portal.hide = true;
  EXPECT_NO_THROW(Component(A1, profile.get(), &context, data, dark, false)) << "no visible portal";
}

TEST(ColorKeyTest, EveryPaletteColourNamesItsTile) {
  const std::string prefix = "RESOURCES\\BG\\PALETTE\\BG-PALETTE-16X16-";
  struct Case {
    int r, g, b;
    const char* tile;
  };
  for (const Case& c : {Case{0, 0, 0, "00"}, Case{0, 0, 1, "00"}, Case{124, 124, 124, "01"},
                        Case{248, 248, 248, "03"}, Case{252, 252, 252, "04"}, Case{100, 100, 100, "67"},
                        Case{255, 255, 255, "66"}, Case{255, 71, 15, "82"}, Case{15, 151, 151, "68"}})
    EXPECT_EQ(prefix + c.tile, colorKey(c.r, c.g, c.b)) << c.r << ", " << c.g << ", " << c.b;

  const auto& tiles = PaletteTiles();
  // One name fewer than entries, because (0, 0, 0) and (0, 0, 1) share tile 00.
  EXPECT_EQ(84u, tiles.size());
  std::set<std::string> names;
  for (const PaletteTile& tile : tiles) {
    names.insert(tile.resource);
    EXPECT_EQ(tile.resource, colorKey(tile.color.red, tile.color.green, tile.color.blue));
  }
  EXPECT_EQ(83u, names.size());
}

TEST(ColorKeyTest, AnUnknownColourIsLoggedAndRefused) {
  Tests::LogCapture log;
  // Black is only one step away, but the lookup takes exact matches alone.
  EXPECT_THROW(colorKey(1, 0, 0), EngineException);
  EXPECT_EQ(1, log.count("[error] Color not found: (1, 0, 0)"));
}

TEST(ColorKeyTest, PortalsBrightenEachChannelByFifteenUpToFull) {
  const Color brighter = PortalColor(Color(0, 245, 250));
  // 245 + 15 and 250 + 15 both pass 255 and stop there.
  EXPECT_EQ(Color(15, 255, 255), brighter);
}

} // namespace
} // namespace Velkor::Map
