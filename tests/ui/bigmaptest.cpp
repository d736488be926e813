/*
 * Drives the big map page and its legend window through show, hide, key actions and timed updates,
 * and judges them by what they draw. Each update records its draws in a target that the tests
 * query by picture, text row and position, while the profile holds which rooms are visited or
 * marked. An opening takes the visited share and resets zoom, layer and pan, whereas a legend left
 * open by hide() is still there the next time.
 */
#include "ui/mapfixture.h"

#include "resources/playerkeys.h"
#include "ui/map/bigmapelement.h"
#include "ui/map/legendwindow.h"
#include "worlddata/mapkeys.h"
#include "resources/screenkeys.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

namespace Velkor::UI {
namespace {

namespace Data = Tests::MapData;
namespace Tiles = Tests::Tiles;

constexpr float EPS = 1e-4f;
constexpr double FRAME = 0.1;
constexpr float HINT_ROW = -5.85f;

class BigMapTest : public Tests::MapTest {
protected:
  BigMapTest() {
    profile->visitMapRoom(Data::A1, "west");
    profile->visitMapRoom(Data::A2, "");
    page = std::make_unique<BigMapElement>(&context, &player);
  }

  void frame(double dt = FRAME) {
    // update both advances and draws the page, and without the clear the draws of earlier frames
    // would pile up and break the counts.
    target.clear();
    page->update(dt);
  }
  // Where a1's rectangle was drawn in the last frame: the leftmost room drawn (a2, the
  // other one visited, lies to its right).
  Tests::Draw a1() const {
    // The player's room blinks between the lit and the plain picture, so a1 may be in either list.
    std::vector<Tests::Draw> rooms = target.of(Tiles::ALPHA_LIT);
    for (const Tests::Draw& d : target.of(Tiles::ALPHA)) rooms.push_back(d);
    // min_element on an empty list returns end(), which must not be dereferenced; the exception
    // fails the test with a reason instead.
    if (rooms.empty()) throw std::logic_error("a1 not drawn");
    return *std::min_element(rooms.begin(), rooms.end(),
                             [](const Tests::Draw& a, const Tests::Draw& b) { return a.x < b.x; });
  }
  // The legend's first row (a1 shows a checkpoint too, lower down).
  std::vector<Tests::Draw> legendRows() const { return at(Keys::Map::CHECKPOINT, 1.3f); }
  // Joins both hint rows, so a result of just "|" means that neither row shows a hint.
  std::string hints() const { return textAt(HINT_ROW) + "|" + textAt(-6.85f); }

  std::unique_ptr<BigMapElement> page;
};

TEST_F(BigMapTest, OpensOnTheFramedMapWithTheCrosshairAndThePickedAreasShare) {
  EXPECT_TRUE(page->isHidden());
  Tests::LogCapture log;
  page->show();
  EXPECT_FALSE(page->isHidden());
  EXPECT_TRUE(log.contains("[trace] Map opened"));
  frame();
  frame();
  EXPECT_FALSE(target.of(BORDER).empty());
  const Tests::Draw room = a1();
  EXPECT_NEAR(-1.5f, room.x, EPS);
  EXPECT_NEAR(-1.5f, room.y, EPS);
  EXPECT_NEAR(4.0f, room.width, EPS);
  EXPECT_NEAR(-2.0f, room.height, EPS);
  const auto crosshair = target.of(Keys::Map::CROSSHAIR);
  ASSERT_EQ(1u, crosshair.size());
  EXPECT_NEAR(0.0f, crosshair[0].x, EPS);
  EXPECT_NEAR(0.0f, crosshair[0].y, EPS);
  EXPECT_FLOAT_EQ(1.1f, crosshair[0].z);
  // Two of alpha's four rooms visited.
  EXPECT_EQ("~ ALPHA (50%) ~", textAt(5.25f));
  EXPECT_EQ("ZOOM LAYER MARK |ICONS LEGEND CLOSE ", hints());

  // The share is the one taken when the page opened.
  profile->visitMapRoom(Data::UP, "");
  frame();
  EXPECT_EQ("~ ALPHA (50%) ~", textAt(5.25f));
  page->hide();
  page->show();
  frame();
  EXPECT_EQ("~ ALPHA (75%) ~", textAt(5.25f));
}

TEST_F(BigMapTest, ThePlayersRoomBlinksEveryHalfSecond) {
  page->show();
  std::vector<bool> lit;
  for (int i = 0; i < 12; ++i) {
    // 0.125 is exact in binary, so four frames bring a 0.5 s countdown to exactly zero and the
    // fifth takes it below. Frame 5 turns the room plain, the countdown starts again at 0.5, and
    // frame 10 lights the room again.
    frame(0.125);
    lit.push_back(!target.of(Tiles::ALPHA_LIT).empty());
  }
  // The countdown fires on the frame that takes it below zero.
  EXPECT_THAT(lit, ::testing::ElementsAre(true, true, true, true, false, false, false, false, false, true, true, true));
}

TEST_F(BigMapTest, HeldArrowsPanAtTwelveAndAHalfCellsASecondAfterHalfASecond) {
  // The speed in cells is the same at the opening zoom and two levels further in, so both rounds
  // expect the same distances.
  for (const int zoomIns : {0, 2}) {
    page->show();
    for (int i = 0; i < zoomIns; ++i) page->actionKeyPressed(GuiAction::R1);
    frame();
    const float start = a1().x;
    EXPECT_NE("|", hints());
    page->actionKeyPressed(GuiAction::Right);
    page->actionKeyPressed(GuiAction::Left);
    frame();
    // First frame: the ramp after 0.1 s, 0.25 x s(0.2) x 50 pan units a second, in cells.
    const float ramp = 0.25f * 0.008f * (0.2f * (1.2f - 15.0f) + 10.0f) * 50.0f;
    // The ramp's t is 0.1 / 0.5 = 0.2, so s(0.2) is 0.008 x 7.24 = 0.05792, the speed 0.724 cells
    // a second and the first step 0.0724 cells.
    EXPECT_NEAR(start - ramp * 0.1f, a1().x, 1e-3) << "right wins";
    EXPECT_EQ("|", hints()) << "no hints while panning";
    EXPECT_EQ(1u, target.of(Keys::Map::CROSSHAIR).size());
    // With the first frame these make 0.6 s, past the half second of ramp, so the next frame runs
    // at full speed: 0.25 x 50 = 12.5 cells a second, 1.25 cells in 0.1 s.
    for (int i = 0; i < 5; ++i) frame();
    const float before = a1().x;
    frame();
    EXPECT_NEAR(before - 1.25f, a1().x, 1e-3) << zoomIns;
    page->actionKeyReleased(GuiAction::Right);
    page->actionKeyReleased(GuiAction::Left);
    frame();
    const float resting = a1().x;
    frame();
    EXPECT_NEAR(resting, a1().x, EPS);
    EXPECT_NE("|", hints());
    page->actionKeyPressed(GuiAction::Cancel);
  }

  // Up wins over down: the rooms move down.
  page->show();
  frame();
  const float y = a1().y;
  page->actionKeyPressed(GuiAction::Down);
  page->actionKeyPressed(GuiAction::Up);
  frame();
  EXPECT_LT(a1().y, y);
  // generic_4 stops the pan although the arrows are still down.
  page->actionKeyPressed(GuiAction::Generic4);
  // Generic4 has opened the legend, so this cancel closes the legend and not the page, and the
  // rooms can still be measured.
  page->actionKeyPressed(GuiAction::Cancel);
  frame();
  const float stopped = a1().y;
  frame();
  EXPECT_NEAR(stopped, a1().y, EPS);
}

TEST_F(BigMapTest, OkMarksThePickedRoomAndUnmarksItAgain) {
  page->show();
  frame();
  frame();
  // The column range 4 to 12 cuts the row down to its mark hint.
  EXPECT_EQ("MARK ", textAt(HINT_ROW, 4.0f, 12.0f));
  page->actionKeyPressed(GuiAction::Ok);
  std::string icon;
  ASSERT_TRUE(profile->roomIcon(Data::A1, &icon));
  EXPECT_EQ(Keys::Map::USER_MARK, icon);
  frame();
  frame();
  EXPECT_EQ(1u, target.of(Keys::Map::USER_MARK).size());
  EXPECT_EQ("UNMARK ", textAt(HINT_ROW, 4.0f, 12.0f));
  page->actionKeyReleased(GuiAction::Ok);
  page->actionKeyPressed(GuiAction::Ok);
  EXPECT_FALSE(profile->roomIcon(Data::A1, nullptr));
  frame();
  EXPECT_TRUE(target.of(Keys::Map::USER_MARK).empty());
}

TEST_F(BigMapTest, CancelClosesAnOpenLegendFirst) {
  page->show();
  page->actionKeyPressed(GuiAction::Generic4);
  frame();
  EXPECT_EQ(1u, legendRows().size()) << "the legend";
  page->actionKeyPressed(GuiAction::Right);
  frame();
  EXPECT_EQ(1u, legendRows().size()) << "arrows leave it open";
  page->actionKeyPressed(GuiAction::Cancel);
  EXPECT_FALSE(page->isHidden());
  frame();
  EXPECT_TRUE(legendRows().empty());
  Tests::LogCapture log;
  page->actionKeyPressed(GuiAction::Cancel);
  EXPECT_TRUE(page->isHidden());
  EXPECT_TRUE(log.contains("[trace] Map closed"));

  // hide() from outside leaves it open for the next time.
  page->show();
  page->actionKeyPressed(GuiAction::Generic4);
  page->hide();
  page->show();
  frame();
  EXPECT_EQ(1u, legendRows().size());
}

// Changes zoom, layer, icons and pan, then closes and reopens the page and compares it with the
// first frame. The same x and y show that the pan is gone, the same width that the zoom is back.
TEST_F(BigMapTest, ReopeningResetsZoomLayerAndPan) {
  page->show();
  frame();
  const Tests::Draw home = a1();
  page->actionKeyPressed(GuiAction::R1);
  page->actionKeyPressed(GuiAction::Generic1);
  page->actionKeyPressed(GuiAction::Generic3);
  page->actionKeyPressed(GuiAction::Up);
  for (int i = 0; i < 4; ++i) frame();
  page->actionKeyReleased(GuiAction::Up);
  EXPECT_TRUE(target.of(Tiles::ALPHA_LIT).empty()) << "layer 1 shown";
  EXPECT_TRUE(target.of(Keys::Map::CHECKPOINT).empty()) << "icons off";
  page->actionKeyPressed(GuiAction::Back);
  EXPECT_TRUE(page->isHidden());
  page->show();
  frame();
  const Tests::Draw again = a1();
  EXPECT_NEAR(home.x, again.x, EPS);
  EXPECT_NEAR(home.y, again.y, EPS);
  EXPECT_NEAR(home.width, again.width, EPS);
  EXPECT_NEAR(0.9999f, again.z, 1e-6f);
  EXPECT_EQ(1u, target.of(Keys::Map::CHECKPOINT).size()) << "icons back on";
}

TEST_F(BigMapTest, CornersBracketThePickedRoomFromZoomLevelTwo) {
  page->show();
  frame();
  // Listed in drawing order. a1 is 4 cells wide and 2 high and lies centred on the crosshair at
  // (0, 0), hence x of -2 and 2 and y of 1 and -1.
  const std::vector<std::pair<std::string, std::pair<float, float>>> corners = {
      {"ul", {-2.0f, 1.0f}}, {"ur", {2.0f, 1.0f}}, {"ll", {-2.0f, -1.0f}}, {"lr", {2.0f, -1.0f}}};
  frame();
  const auto drawn = target.of(Keys::Map::HOVER_CORNER);
  ASSERT_EQ(4u, drawn.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    EXPECT_EQ(corners[i].first, drawn[i].track);
    EXPECT_NEAR(corners[i].second.first, drawn[i].x, 1e-3) << corners[i].first;
    EXPECT_NEAR(corners[i].second.second, drawn[i].y, 1e-3) << corners[i].first;
  }
  // The page opens at zoom level 3, so three L1 presses step through 2, 1 and 0; the corners stay
  // at 2 and are gone at 1 and 0.
  for (const int level : {2, 1, 0}) {
    page->actionKeyPressed(GuiAction::L1);
    frame();
    EXPECT_EQ(level >= 2 ? 4u : 0u, target.of(Keys::Map::HOVER_CORNER).size()) << level;
  }
}

TEST_F(BigMapTest, ARoomNeitherVisitedNorSeenGetsOnlyTheMarkHint) {
  page->show();
  // The player below a1's floor: the crosshair lies over b1, never entered nor seen.
  player.ty = -0.5f;
  // The page follows the player's position while it is open, so moving the player shifts the map
  // under the fixed crosshair.
  frame();
  frame();
  EXPECT_EQ("MARK ", textAt(HINT_ROW, 4.0f, 12.0f));
  EXPECT_EQ("", textAt(5.25f)) << "no title";
  EXPECT_TRUE(target.of(Keys::Map::HOVER_CORNER).empty());

  // Over a hidden room never entered: nothing about it.
  player.ty = 0.5f;
  player.tx = -0.5f;
  frame();
  frame();
  EXPECT_EQ("", textAt(HINT_ROW, 4.0f, 12.0f));
  EXPECT_EQ(1u, target.of(Keys::Map::CROSSHAIR).size());
}

TEST_F(BigMapTest, OffTheMapThePageShowsTheAreaAndQuestionMarks) {
  for (const std::string& room : {Data::LOST, Data::FARAWAY}) {
    player.room = room;
    profile->visitMapRoom(room, "");
    // frame() drives the fixture's own page, so this one has its target cleared and its update
    // called by hand.
    BigMapElement fresh(&context, &player);
    fresh.show();
    target.clear();
    fresh.update(FRAME);
    EXPECT_EQ("~ ??? ~", textAt(0.0f)) << room;
    EXPECT_THAT(textAt(5.25f), ::testing::StartsWith(room == Data::LOST ? "~ LOST (" : "~ FAR (")) << room;
    EXPECT_TRUE(target.of(Keys::Map::CROSSHAIR).empty()) << room;
    EXPECT_TRUE(target.of(Keys::Hud::HUD_ELEMS).empty()) << room;
    EXPECT_NE("|", hints());
  }
}

TEST_F(BigMapTest, TheLegendListsElevenIconsWithTheirCaptions) {
  LegendWindow legend(&context);
  legend.update(0.0);
  EXPECT_TRUE(target.draws.empty()) << "closed";
  legend.open();
  legend.update(0.0);
  struct Row {
    std::string icon, track;
    float x, y;
    const char* caption;
  };
  // Captions are one cell apart from y 4.65, and most icons lie at 4.7 minus the row number. Row
  // 7, the skull, would be at -2.3 but sits 0.25 higher and 0.25 further left, at (-5.75, -2.05),
  // and the two doors sit 0.55 above their row's place.
  const Row rows[] = {
      {Keys::Map::CHECKPOINT, "default", -5.5f, 4.7f, "L CHECKPOINT"},
      {Keys::Map::MAP_PIECE, "default", -5.5f, 3.7f, "L MAP_PIECE"},
      {Keys::Map::CHARM_STATION, "default", -5.5f, 2.7f, "L CHARM_SHRINE"},
      {Keys::Map::ITEM, "default", -5.5f, 1.7f, "L ITEM"},
      {Keys::Map::PORTAL, "default", -5.5f, 0.7f, "L FAST_TRAVEL_PORTAL"},
      {Keys::Map::RECHARGE_AMMO, "default", -5.5f, -0.3f, "L AMMO_RECHARGER"},
      {Keys::Map::RECHARGE_HEALTH, "default", -5.5f, -1.3f, "L HEALTH_RECHARGER"},
      {Keys::Map::SKULL, "default", -5.75f, -2.05f, "L LAST_PLACE_OF_DEATH"},
      {Keys::Map::DOOR, "closed", -5.75f, -2.75f, "L UNTRAVERSED_DOOR"},
      {Keys::Map::DOOR, "opened", -5.75f, -3.75f, "L TRAVERSED_DOOR"},
      {Keys::Map::USER_MARK, "default", -5.5f, -5.3f, "L USER_PLACED_MARKER"},
  };
  std::vector<Tests::Draw> icons;
  // The target also holds the captions' glyphs and the window border, so the icons are picked out
  // by the folder in their resource name.
  for (const Tests::Draw& d : target.draws)
    if (d.resource.find("\\ICONS\\") != std::string::npos) icons.push_back(d);
  // The loop below indexes rows by the icon's number, so a different count must end the test here.
  ASSERT_EQ(11u, icons.size());
  for (size_t r = 0; r < icons.size(); ++r) {
    EXPECT_EQ(rows[r].icon, icons[r].resource) << r;
    EXPECT_EQ(rows[r].track, icons[r].track) << r;
    EXPECT_NEAR(rows[r].x, icons[r].x, EPS) << r;
    EXPECT_NEAR(rows[r].y, icons[r].y, EPS) << r;
    EXPECT_FLOAT_EQ(1.3f, icons[r].z) << r;
    EXPECT_EQ(rows[r].caption, textAt(4.65f - static_cast<float>(r), -4.0f, 12.0f)) << r;
  }
  EXPECT_FLOAT_EQ(1.2f, target.of(BORDER).front().z);
  EXPECT_EQ(BORDER, target.draws.back().resource) << "the window after the rows";

  texts->lang("sv-se");
  legend.updateTexts();
  // Without the clear, textAt would also read the captions of the first language.
  target.clear();
  legend.update(0.0);
  EXPECT_EQ("K CHECKPOINT", textAt(4.65f, -4.0f, 12.0f));
}

} // namespace
} // namespace Velkor::UI
