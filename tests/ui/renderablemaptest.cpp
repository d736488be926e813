/*
 * Exercises the world map's bounds and room lookup, then the view on top of it: zoom, pan, layers,
 * focus, marks and areas that are off the map. The first fixture builds maps from rooms given in
 * the test, the second uses the shared map data with a few rooms already known to the profile.
 * View tests change the player, the profile or the view, call render and read the recorded draws
 * from target, clearing it before a render whose draws must be seen alone.
 */
#include "ui/mapfixture.h"

#include "resources/playerkeys.h"
#include "worlddata/colormap.h"
#include "ui/map/mapcomponent.h"
#include "worlddata/mapkeys.h"
#include "ui/map/renderablemap.h"
#include "ui/map/worldmap.h"
#include "worlddata/areainfoconfiguration.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace Velkor::UI {
namespace {

namespace Data = Tests::MapData;
namespace Tiles = Tests::Tiles;

// Tolerance for grid positions. The depths 0.9999 and 0.9998 lie only this far apart, so depth
// checks use a tighter one or compare exactly.
constexpr float EPS = 1e-4f;

class WorldMapTest : public Tests::MapTest {
protected:
  Map::RoomData roomAt(float x, float y, float w, float h) const {
    Map::RoomData room;
    room.x = x;
    room.y = y;
    room.width = w;
    room.height = h;
    return room;
  }
  WorldMap world(const Map::World& rooms) { return WorldMap(&context, profile.get(), rooms, &areas, false); }

  AreaInfoConfiguration areas{"data/config.json"};
};

// The box starts one unit left of and above the rooms with the origin counted in, y being its top
// edge, and its size is 1.5 times that extent. The first room ends at (35, 35), so the top is 35 +
// 1 = 36 and the size 35 * 1.5 = 52.5. In the second case the extent runs from x -100 to the
// origin, giving a width of 150 although the rooms end at -80.
TEST_F(WorldMapTest, BoundsTakeInTheOriginAndReachOneAndAHalfTimesTheRooms) {
  struct Case {
    Map::World rooms;
    BoundingBox bounds;
  };
  const Case cases[] = {
      {{{"alpha/a.level", roomAt(10, 20, 25, 15)}}, {-1.0f, 36.0f, 52.5f, 52.5f}},
      {{{"alpha/a.level", roomAt(-100, -10, 10, 10)}, {"alpha/b.level", roomAt(-90, -10, 10, 10)}},
       {-101.0f, 1.0f, 150.0f, 15.0f}},
      {{}, {-1.0f, 1.0f, 0.0f, 0.0f}},
  };
  for (const Case& test : cases) {
    const WorldMap map = world(test.rooms);
    EXPECT_EQ(test.bounds, map.bounds()) << map.bounds().x << " " << map.bounds().y << " " << map.bounds().width
                                         << " " << map.bounds().height;
  }
}

TEST_F(WorldMapTest, QueriesFindOverlappingRoomsInTheTreeOnly) {
  WorldMap map = world({{"alpha/a.level", roomAt(0, 0, 64, 32)}, {"alpha/b.level", roomAt(64, 0, 64, 32)}});
  std::unordered_set<Map::Component*> found{map.mapComponent("alpha/b.level")};
  map.query(CreateCenteredBB(32, 16, 10, 10), &found);
  EXPECT_EQ(std::unordered_set<Map::Component*>{map.mapComponent("alpha/a.level")}, found) << "cleared first";
  // This box spans x 59 to 69 and so touches both rooms, which meet at 64.
  map.query(CreateCenteredBB(64, 16, 10, 10), &found);
  EXPECT_EQ(2u, found.size());
  map.query(CreateCenteredBB(300, 16, 10, 10), &found);
  EXPECT_TRUE(found.empty());

  WorldMap moved = std::move(map);
  EXPECT_TRUE(moved.has("alpha/a.level"));
  EXPECT_FALSE(moved.has(Data::G1));
  EXPECT_THROW(moved.mapComponent(Data::G1), std::out_of_range);

  // Rooms spanning less than two units: the bounds (-1, 2, 1.5, 1.5) miss the room.
  WorldMap dot = world({{"alpha/dot.level", roomAt(0, 0, 1, 1)}});
  EXPECT_TRUE(dot.has("alpha/dot.level"));
  dot.query(CreateCenteredBB(0, 0, 100, 100), &found);
  EXPECT_TRUE(found.empty());
}

TEST_F(WorldMapTest, AMarkInTheProfileIsPutOnItsRoom) {
  profile->registerIcon("alpha/a.level", Keys::Map::USER_MARK);
  const WorldMap map = world({{"alpha/a.level", roomAt(0, 0, 64, 32)}, {"alpha/b.level", roomAt(64, 0, 64, 32)}});
  EXPECT_TRUE(map.mapComponent("alpha/a.level")->isMarked());
  EXPECT_FALSE(map.mapComponent("alpha/b.level")->isMarked());
}

class RenderableMapTest : public Tests::MapTest {
protected:
  // Leaves the profile with three kinds of room: a1 visited, a2 only seen, and one visited in a
  // disconnected area. Tests that need more add it themselves.
  RenderableMapTest() {
    profile->visitMapRoom(Data::A1, "west");
    profile->showMapRoom(Data::A2);
    profile->visitMapRoom(Data::LOST, "");
  }
  RenderableMap view(bool blinking = false) {
    return RenderableMap(&context, &player, 400.0f, 300.0f, -5.0f, 6.0f, blinking);
  }
  // Gives the first draw from the HUD sheet, as a reference into target.draws that ends with the
  // next clear. Throwing when there is none fails the test at once.
  const Tests::Draw& marker() const {
    for (const Tests::Draw& d : target.draws)
      if (d.resource == Keys::Hud::HUD_ELEMS) return d;
    throw std::logic_error("no marker drawn");
  }
};

TEST_F(RenderableMapTest, ZoomLevelsStayInRangeAndResetRestoresTheView) {
  RenderableMap map = view();
  EXPECT_EQ(3, map.zoomLevel());
  // The view starts at level 3; two of the four steps in and two of the seven steps out fall
  // beyond the ends 5 and 0 and must change nothing.
  for (int i = 0; i < 4; ++i) map.zoomIn();
  EXPECT_EQ(5, map.zoomLevel());
  for (int i = 0; i < 7; ++i) map.zoomOut();
  EXPECT_EQ(0, map.zoomLevel());
  // The moves add up to (3, -2), so the unpanned position checked below shows that reset drops the
  // pan as well as the zoom and the layer.
  map.move(2.0f, 1.0f);
  map.move(1.0f, -3.0f);
  map.toggleLayer();
  map.reset();
  EXPECT_EQ(3, map.zoomLevel());
  map.render(0.0, RenderableMap::PAGE);
  // A1 from grid (0.5, -0.5) with no pan: x 0.5 - 2, y -0.5 - 1.
  const auto rectangle = target.of(Tiles::ALPHA_LIT);
  ASSERT_EQ(1u, rectangle.size());
  EXPECT_NEAR(-1.5f, rectangle[0].x, EPS);
  EXPECT_NEAR(-1.5f, rectangle[0].y, EPS);
  EXPECT_NEAR(0.9999f, rectangle[0].z, 1e-6f) << "the player's own layer";
}

// Full speed is reached after 0.5 s held, so 0.25 s gives half of it. It grows as the view zooms
// out, doubling per level: 0.25 at level 3, 0.5 at level 2, 2.0 at level 0.
TEST_F(RenderableMapTest, PanVelocityRampsUpOverHalfASecondAndShrinksWithTheZoom) {
  RenderableMap map = view();
  struct Case {
    double held;
    int zoomOuts;
    float velocity;
  };
  for (const Case& c : {Case{0.0, 0, 0.0f}, Case{0.25, 0, 0.125f}, Case{0.5, 0, 0.25f}, Case{2.0, 0, 0.25f},
                        Case{2.0, 3, 2.0f}, Case{0.25, 1, 0.25f}}) {
    map.reset();
    for (int i = 0; i < c.zoomOuts; ++i) map.zoomOut();
    EXPECT_NEAR(c.velocity, map.panVelocity(c.held), 1e-6f) << c.held << " at zoom level " << map.zoomLevel();
  }
}

TEST_F(RenderableMapTest, ThePlayersMapPointIsClampedOnlyAboveTheRoom) {
  RenderableMap map = view();
  EXPECT_FLOAT_EQ(0.0f, map.playerMapCoordinates().x);
  EXPECT_FLOAT_EQ(0.0f, map.playerMapCoordinates().y);
  EXPECT_FALSE(map.currentRoomIsMapped());
  struct Case {
    float tx, ty, x, y;
  };
  // x is -64 * tx and y is 32 * ty, with y held at 32: ty 1.5 would give 48. To the sides and
  // below the room the point runs on, as at ty -0.5, which gives -16.
  for (const Case& c : {Case{0.5f, 0.5f, -32.0f, 16.0f}, Case{1.5f, 1.5f, -96.0f, 32.0f},
                        Case{-0.25f, -0.5f, 16.0f, -16.0f}}) {
    player.tx = c.tx;
    player.ty = c.ty;
    map.render(0.0, RenderableMap::PAGE);
    EXPECT_FLOAT_EQ(c.x, map.playerMapCoordinates().x) << c.tx;
    EXPECT_FLOAT_EQ(c.y, map.playerMapCoordinates().y) << c.ty;
  }
  EXPECT_TRUE(map.currentRoomIsMapped());
}

TEST_F(RenderableMapTest, RoomsAreDrawnAsTheProfileKnowsThemAndDisconnectedAreasNever) {
  RenderableMap map = view();
  map.render(0.0, RenderableMap::PAGE);
  EXPECT_EQ(1u, target.of(Tiles::ALPHA_LIT).size()) << "the player's room";
  const auto grey = target.of(Tiles::GREY);
  ASSERT_EQ(1u, grey.size()) << "a2 only seen";
  // A grid unit is 16 map units at the start zoom, so a2 lies 64 / 16 = 4 to the right of a1's
  // -1.5.
  EXPECT_NEAR(2.5f, grey[0].x, EPS);
  EXPECT_TRUE(target.of(Tiles::BETA).empty()) << "neither visited nor seen";
  EXPECT_TRUE(target.of(colorKey(0, 168, 68)).empty()) << "visited, but disconnected";
  EXPECT_EQ(Keys::Hud::HUD_ELEMS, target.draws.back().resource) << "the marker comes last";
  EXPECT_EQ(Keys::Map::POSITION_TRACK, target.draws.back().track);

  // In a disconnected area nothing is drawn and the last point is kept.
  player.room = Data::LOST;
  target.clear();
  map.render(0.0, RenderableMap::PAGE);
  map.renderStatic(RenderableMap::PAGE);
  EXPECT_TRUE(target.draws.empty());
  EXPECT_FLOAT_EQ(-32.0f, map.playerMapCoordinates().x);
}

TEST_F(RenderableMapTest, RenderStaticRepeatsTheLastDrawing) {
  RenderableMap map = view();
  map.renderStatic(RenderableMap::MINIMAP);
  EXPECT_TRUE(target.draws.empty()) << "nothing drawn yet";
  map.render(0.0, RenderableMap::MINIMAP);
  const float x = target.of(Tiles::ALPHA_LIT).at(0).x;
  // A fresh render would put the point at -64 * 0.9 = -57.6; it stays at -32 because the static
  // draw does not look at the player again.
  player.tx = 0.9f;
  target.clear();
  map.renderStatic(RenderableMap::MINIMAP);
  EXPECT_NEAR(x, target.of(Tiles::ALPHA_LIT).at(0).x, EPS);
  EXPECT_FLOAT_EQ(-32.0f, map.playerMapCoordinates().x);
}

TEST_F(RenderableMapTest, LayersToggleFromThePlayersToTheOtherAndBack) {
  profile->visitMapRoom(Data::UP, "");
  RenderableMap map = view();
  map.alpha(0.8f);
  // Collects the depths of a tile's draws in ascending order, so the checks do not depend on the
  // order in which rooms are drawn.
  const auto depths = [this](const std::string& tile) {
    std::vector<float> found;
    for (const Tests::Draw& d : target.of(tile)) found.push_back(d.z);
    std::sort(found.begin(), found.end());
    return found;
  };
  struct Step {
    std::vector<float> lit, plain;
    float markerAlpha;
  };
  // a1 (layer 0, the player's) and up (layer 1): mode 0, then 1, 2, 1; off its layer a
  // room shows its area colour dimmed, and so does the marker.
  const Step steps[] = {{{0.9999f}, {0.9998f}, 0.8f},
                        {{}, {0.9998f, 0.9999f}, 0.4f},
                        {{0.9999f}, {0.9998f}, 0.8f},
                        {{}, {0.9998f, 0.9999f}, 0.4f}};
  // Each step is drawn before its toggle, so the first shows the untouched view. The shown layer
  // takes depth 0.9999 and the other 0.9998; off the player's layer the marker falls to half of
  // the view's alpha 0.8.
  for (const Step& step : steps) {
    target.clear();
    map.render(0.0, RenderableMap::PAGE);
    EXPECT_EQ(step.lit, depths(Tiles::ALPHA_LIT));
    EXPECT_EQ(step.plain, depths(Tiles::ALPHA));
    EXPECT_FLOAT_EQ(step.markerAlpha, marker().color.a);
    map.toggleLayer();
  }
  map.reset();
  target.clear();
  map.render(0.0, RenderableMap::PAGE);
  EXPECT_EQ(std::vector<float>{0.9999f}, depths(Tiles::ALPHA_LIT));

  // From layer 1 the first toggle shows layer 0.
  player.room = Data::UP;
  map.toggleLayer();
  target.clear();
  map.render(0.0, RenderableMap::PAGE);
  EXPECT_TRUE(depths(Tiles::ALPHA_LIT).empty());
  EXPECT_EQ((std::vector<float>{0.9998f, 0.9999f}), depths(Tiles::ALPHA));
  EXPECT_FLOAT_EQ(0.4f, marker().color.a);
}

TEST_F(RenderableMapTest, TheFocusedRoomLiesUnderTheViewsCentreOnTheShownLayer) {
  RenderableMap map = view();
  EXPECT_EQ(Data::A1, map.focusedMap()->levelFile());
  map.toggleLayer();
  EXPECT_EQ(Data::UP, map.focusedMap()->levelFile()) << "same place, layer 1";
  map.reset();
  // Four pan units left of the player: 64 map units further right, in a2.
  map.move(-4.0f, 0.0f);
  EXPECT_EQ(Data::A2, map.focusedMap()->levelFile());
  // A positive pan in y moves the focus down: 16 - 64 = -48.
  map.move(0.0f, 4.0f);
  EXPECT_EQ(nullptr, map.focusedMap()) << "nothing at (96, -48)";
  map.reset();
  // The focus point follows the player above its room, unclamped.
  player.tx = 0.25f;
  // The focus lies at x 64 * 0.25 = 16 and y 32 * 2.5 = 80, where the clamped map point would stop
  // at y 32.
  player.ty = 2.5f;
  EXPECT_EQ(Data::FARAWAY, map.focusedMap()->levelFile());
}

TEST_F(RenderableMapTest, MarksGoIntoTheProfileAlsoOnRoomsNotShown) {
  RenderableMap map = view();
  map.move(-4.0f, 0.0f);
  EXPECT_FALSE(map.focusedMapMarked());
  map.markFocusedMap(Keys::Map::USER_MARK);
  std::string icon;
  EXPECT_TRUE(profile->roomIcon(Data::A2, &icon));
  EXPECT_EQ(Keys::Map::USER_MARK, icon);
  EXPECT_TRUE(map.focusedMapMarked());
  map.clearFocusedMapMark();
  // The icon pointer may be null when only the presence of a mark is asked for.
  EXPECT_FALSE(profile->roomIcon(Data::A2, nullptr));
  EXPECT_FALSE(map.focusedMapMarked());

  player.tx = 5.0f; // nothing under the view
  map.markFocusedMap(Keys::Map::USER_MARK);
  map.clearFocusedMapMark();
  EXPECT_FALSE(map.focusedMapMarked());
}

TEST_F(RenderableMapTest, VisitedRoomsShowTheMarkTheProfileHolds) {
  RenderableMap map = view();
  // The mark is set after the view was made and must show at the next render, so the view cannot
  // rely on the marks it started with.
  profile->registerIcon(Data::A1, Keys::Map::USER_MARK);
  map.render(0.0, RenderableMap::PAGE);
  EXPECT_EQ(1u, target.of(Keys::Map::USER_MARK).size());
  profile->deregisterIcon(Data::A1);
  target.clear();
  map.render(0.0, RenderableMap::PAGE);
  EXPECT_TRUE(target.of(Keys::Map::USER_MARK).empty());

  // A mark the pack cannot show: not drawn, one warning, still in the save.
  Tests::LogCapture log;
  profile->registerIcon(Data::A1, "RESOURCES\\ICONS\\GONE");
  for (int i = 0; i < 3; ++i) map.render(0.0, RenderableMap::PAGE);
  EXPECT_EQ(1, log.count("[warn] The mark on map room alpha/a1.level is not drawn"));
  EXPECT_TRUE(profile->roomIcon(Data::A1, nullptr));
}

TEST_F(RenderableMapTest, AnAreaInAWorldTheMapLacksIsOffTheMap) {
  profile->visitMapRoom(Data::FARAWAY, "");
  RenderableMap map = view();
  player.room = Data::FARAWAY;
  Tests::LogCapture log;
  for (int i = 0; i < 3; ++i) map.render(0.0, RenderableMap::PAGE);
  map.renderStatic(RenderableMap::PAGE);
  map.toggleLayer();
  EXPECT_EQ(nullptr, map.focusedMap());
  EXPECT_TRUE(target.draws.empty());
  EXPECT_FALSE(map.currentRoomIsMapped());
  EXPECT_FALSE(map.playerWorldOnMap());
  EXPECT_EQ(1, log.count("[warn] Area faraway lies in world 5, which the map does not have"));

  player.room = Data::A1;
  // Answered from the player's present room, with no render in between.
  EXPECT_TRUE(map.playerWorldOnMap());
}

TEST_F(RenderableMapTest, AnotherWorldDrawsItsOwnRooms) {
  profile->visitMapRoom(Data::G1, "");
  RenderableMap map = view();
  player.room = Data::G1;
  // The view was made with the player in world 0; the render follows the player into gamma's
  // world, and a2, still known to the profile, stays out.
  map.render(0.0, RenderableMap::PAGE);
  EXPECT_EQ(1u, target.of(colorKey(0, 0, 252)).size()) << "gamma's highlight";
  EXPECT_TRUE(target.of(Tiles::GREY).empty()) << "world 0 is not drawn";
}

} // namespace
} // namespace Velkor::UI
