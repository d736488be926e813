/*
 * Draws the framed window and the yes/no dialog into a recording target and checks the recorded
 * positions, tracks, rotations and colours. An element is built on the fixture's context, update
 * makes it draw, and the draws pile up in target, so a test that draws twice clears it in between.
 * The dialog is steered with action presses and read through isDisposed and its answer handler.
 */
#include "ui/uifixture.h"

#include "resources/screenkeys.h"
#include "ui/winbgelement.h"
#include "ui/yesnodlg.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace Velkor::UI {
namespace {

using WindowTest = Tests::UiTest;

TEST_F(WindowTest, ATenBySixWindowHasTwentyEightTilesAroundItsInterior) {
  // The position is that of the top-left cell and a cell is one unit, so the interior starts one
  // cell in, at -4.5 + 1 = -3.5 and 3.25 - 1 = 2.25, and keeps 10 - 2 by 6 - 2 cells.
  WinBgElement window(&context, -4.5f, 3.25f, 0.9f, 10, 6, BORDER);
  window.update(0.0);
  const std::vector<Tests::Draw> interior = target.of("");
  ASSERT_EQ(1u, interior.size());
  EXPECT_EQ(target.draws.front().surface, interior[0].surface) << "the interior is drawn first";
  EXPECT_NEAR(-3.5f, interior[0].x, 1e-4);
  EXPECT_NEAR(2.25f, interior[0].y, 1e-4);
  EXPECT_NEAR(8.0f, interior[0].width, 1e-4);
  EXPECT_NEAR(4.0f, interior[0].height, 1e-4);
  EXPECT_EQ(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), interior[0].color) << "black";

  // (column, row) from the top-left cell to (track, rotation).
  std::map<std::pair<int, int>, std::pair<std::string, float>> tiles;
  for (const Tests::Draw& d : target.of(BORDER)) {
    EXPECT_NEAR(1.0f, d.width, 1e-4);
    EXPECT_FLOAT_EQ(0.9f, d.z);
    // Takes the window's position off again to get whole cells: x 4.5 is column 9, y -1.75 is row
    // 5. The map counts covered cells, and the rim has 2 * (10 + 6) - 4 = 28.
    tiles[{static_cast<int>(std::lround(d.x + 4.5f)), static_cast<int>(std::lround(3.25f - d.y))}] = {d.track,
                                                                                                        d.rotation};
  }
  ASSERT_EQ(28u, tiles.size());
  const std::tuple<int, int, const char*, float> cases[] = {
      {0, 0, "0", 0.0f},    {9, 0, "0", -90.0f},  {4, 0, "1", 0.0f},     {0, 5, "0", 90.0f},
      {9, 5, "0", -180.0f}, {3, 5, "1", -180.0f}, {0, 2, "1", 90.0f},    {9, 3, "1", -90.0f}};
  for (const auto& [column, row, track, degrees] : cases) {
    const auto& tile = tiles.at({column, row});
    EXPECT_EQ(track, tile.first) << column << "," << row;
    EXPECT_EQ(degrees, tile.second) << column << "," << row;
  }
  EXPECT_EQ(0u, tiles.count({4, 2})) << "no tile inside";
}

TEST_F(WindowTest, TranslateMovesTheWindowOppositeToItsArgumentsAndAlphaDimsEverything) {
  WinBgElement window(&context, 0.0f, 0.0f, 1.0f, 3, 3, BORDER);
  window.translateOffset(0.0f, -2.0f);
  window.translate(0.0f, 0.0f);
  window.update(0.0);
  EXPECT_FLOAT_EQ(2.0f, target.draws.back().viewY) << "up by two screen units";

  // The offset goes back to zero so that the translation is seen alone.
  window.translateOffset(0.0f, 0.0f);
  window.translate(0.5f, 0.0f);
  window.alpha(0.5f);
  target.clear();
  window.update(0.0);
  for (const Tests::Draw& d : target.draws) {
    EXPECT_FLOAT_EQ(-0.5f, d.viewX);
    EXPECT_FLOAT_EQ(0.5f, d.color.a);
  }
  // Eight rim tiles and the interior; the count also keeps the loop above from passing on an empty
  // list.
  EXPECT_EQ(9u, target.draws.size());
}

TEST_F(WindowTest, AMissingTileResourceFailsConstruction) {
  EXPECT_THROW(WinBgElement(&context, 0.0f, 0.0f, 1.0f, 3, 3, "RESOURCES\\NOTHING"), std::out_of_range);
}

// The window grows with the question's bytes, half a cell each plus a margin.
TEST_F(WindowTest, TheDialogWindowFitsTheQuestion) {
  // Thirty bytes give 30 / 2 + 2 = 17 cells. Ten bytes would give 7, but the window does not go
  // below 10. The columns are centred on zero, so the leftmost stands at -(width - 1) / 2.
  const std::tuple<std::string, int, float> cases[] = {
      {std::string(30, 'E'), 17, -8.0f}, {"Ten bytes?", 10, -4.5f}, {"", 10, -4.5f}};
  for (const auto& [question, width, x] : cases) {
    target.clear();
    YesNoDlg dialog(&context, question);
    dialog.update(0.0);
    float left = 100.0f, right = -100.0f;
    for (const Tests::Draw& d : target.of(BORDER)) {
      left = std::min(left, d.x);
      right = std::max(right, d.x);
    }
    EXPECT_NEAR(x, left, 1e-4) << question;
    EXPECT_NEAR(static_cast<float>(width - 1), right - left, 1e-4) << question;
  }
}

TEST_F(WindowTest, TheDialogAnswersOnceAndResetsForAnotherQuestion) {
  YesNoDlg dialog(&context, "Again?");
  EXPECT_TRUE(dialog.isBlocking());
  EXPECT_EQ(0, dialog.type());
  dialog.actionKeyPressed(GuiAction::Ok);
  EXPECT_TRUE(dialog.isDisposed()) << "without a handler an answer only disposes";

  std::vector<bool> answers;
  dialog.onSelect([&answers](bool yes) { answers.push_back(yes); });
  dialog.resetUI();
  EXPECT_FALSE(dialog.isDisposed());
  dialog.actionKeyPressed(GuiAction::Down);  // wraps from no to yes
  dialog.actionKeyPressed(GuiAction::Ok);
  // This comes after the dialog has been answered, so it must not add a second answer.
  dialog.actionKeyPressed(GuiAction::Cancel);
  EXPECT_EQ(std::vector<bool>{true}, answers);
  // The reset brings back the selection but keeps the handler.
  dialog.resetUI();
  dialog.actionKeyPressed(GuiAction::Ok);
  EXPECT_EQ((std::vector<bool>{true, false}), answers) << "no is selected again";
}

} // namespace
} // namespace Velkor::UI
