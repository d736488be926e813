/*
 * Runs a SelectionMatrix with fake cells and a fake selector that only record what reaches them,
 * then checks which cell is selected, where the selector was placed and which key actions arrived.
 * The fixture's cell() gives each fake a grid position computed from its column and row, and at()
 * reverses that from the selector's last placement. The last test leaves the matrix aside and
 * checks the quad a DropMenuSelector draws and the resource it needs.
 */
#include "ui/uifixture.h"

#include "ui/dropmenuselector.h"
#include "resources/screenkeys.h"
#include "ui/selectionmatrix.h"

#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace Velkor::UI {
namespace {

class FakeCell : public MatrixElement {
public:
  explicit FakeCell(Vector2 at = Vector2()) : at_(at) {}
  void update(double) override { ++updates; }
  void actionKeyPressed(GuiAction action) override { presses.push_back(action); }
  void actionKeyReleased(GuiAction action) override { releases.push_back(action); }
  bool hasFocus() const override { return focus; }
  Vector2 gridPosition() override { return at_; }

  bool focus = false;
  int updates = 0;
  std::vector<GuiAction> presses;
  std::vector<GuiAction> releases;

private:
  Vector2 at_;
};

class FakeSelector : public GridElement {
public:
  void update(double) override { ++draws; }
  void setGridPosition(float x, float y) override { placed.emplace_back(x, y); }
  int draws = 0;
  std::vector<Vector2> placed;
};

class MatrixTest : public Tests::UiTest {
protected:
  // Cells at grid (2x, -y) so that the selector's position names the cell.
  FakeCell* cell(int x, int y) {
    // The matrix gets a raw pointer while the fixture owns the cell. Holding unique_ptrs keeps
    // each address stable when the vector grows, and a cell that was replaced in the grid stays
    // alive too.
    cells.push_back(std::make_unique<FakeCell>(Vector2(2.0f * x, -1.0f * y)));
    matrix.setSingleElement(x, y, cells.back().get());
    return cells.back().get();
  }

  // The selected cell as read back from the selector.
  std::pair<int, int> at() const {
    // Needs at least one placement, since back() on an empty list is undefined. Cell (4, 1) lies
    // at (8, -1) and reads back as 8 / 2 = 4 and 1.
    const Vector2 p = selector.placed.back();
    return {static_cast<int>(p.x / 2), static_cast<int>(-p.y)};
  }

  FakeSelector selector;
  // Declared after the selector whose address it is given, so the selector is constructed first
  // and destroyed last.
  SelectionMatrix matrix{&selector};
  std::vector<std::unique_ptr<FakeCell>> cells;
};

TEST_F(MatrixTest, TheFirstElementIsSelectedAndLaterOnesLeaveTheSelection) {
  matrix.update(0.1);
  EXPECT_EQ(0, selector.draws) << "an empty matrix draws nothing";
  EXPECT_EQ(nullptr, matrix.selectedItem());

  FakeCell* first = cell(2, 1);
  // Column 2, row 1 in an empty grid makes it 3 wide and 2 high: the highest index plus one.
  EXPECT_EQ(3, matrix.width());
  EXPECT_EQ(2, matrix.height());
  EXPECT_EQ(first, matrix.selectedItem());
  EXPECT_EQ(std::make_pair(2, 1), at());
  cell(0, 3);
  EXPECT_EQ(4, matrix.height()) << "every column padded";
  EXPECT_EQ(first, matrix.selectedItem());

  const size_t placements = selector.placed.size();
  FakeCell* replacement = cell(2, 1);
  EXPECT_EQ(replacement, matrix.selectedItem());
  EXPECT_EQ(placements, selector.placed.size()) << "the selector stays";
}

// An inventory-like grid: rows 0 and 1 full, rows 2 and 3 only in columns 0 and 1.
TEST_F(MatrixTest, ArrowsFindTheNextElementOfTheRowOrColumnWrappingAround) {
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < (y < 2 ? 5 : 2); ++x) cell(x, y);
  // Start column and row, key, expected column and row. Column 3 has only rows 0 and 1, so Down
  // from (3, 1) wraps to row 0; row 3 has only columns 0 and 1, so Left from (0, 3) wraps to
  // column 1.
  const std::tuple<int, int, GuiAction, int, int> moves[] = {
      {3, 1, GuiAction::Down, 3, 0},  {0, 0, GuiAction::Up, 0, 3},    {0, 3, GuiAction::Left, 1, 3},
      {1, 3, GuiAction::Right, 0, 3}, {4, 0, GuiAction::Right, 0, 0}, {0, 1, GuiAction::Left, 4, 1},
      {1, 2, GuiAction::Down, 1, 3}};
  for (const auto& [x, y, action, toX, toY] : moves) {
    matrix.select(x, y);
    matrix.actionKeyPressed(action);
    EXPECT_EQ(std::make_pair(toX, toY), at()) << x << "," << y;
  }
}

TEST_F(MatrixTest, ARowWithGapsAndARowOfOne) {
  cell(0, 0);
  cell(1, 0);
  cell(4, 0);
  cell(2, 1);
  matrix.select(1, 0);
  // Columns 2 and 3 of this row are empty and are skipped; the next press wraps from 4 to 0.
  matrix.actionKeyPressed(GuiAction::Right);
  EXPECT_EQ(std::make_pair(4, 0), at());
  matrix.actionKeyPressed(GuiAction::Right);
  EXPECT_EQ(std::make_pair(0, 0), at());

  matrix.select(2, 1);
  const size_t placements = selector.placed.size();
  matrix.actionKeyPressed(GuiAction::Left);
  EXPECT_EQ(std::make_pair(2, 1), at());
  EXPECT_EQ(placements + 1, selector.placed.size()) << "placed again on the same cell";
}

TEST_F(MatrixTest, FocusKeepsTheArrowsAndOtherActionsAlwaysReachTheCell) {
  FakeCell* a = cell(0, 0);
  cell(1, 0);
  a->focus = true;
  // The focused cell receives the arrow, as the presses checked below show, but the selection
  // stays where it is.
  matrix.actionKeyPressed(GuiAction::Right);
  EXPECT_EQ(a, matrix.selectedItem());
  EXPECT_TRUE(matrix.hasFocus());
  a->focus = false;
  matrix.actionKeyPressed(GuiAction::Ok);
  matrix.actionKeyReleased(GuiAction::Left);
  EXPECT_EQ((std::vector<GuiAction>{GuiAction::Right, GuiAction::Ok}), a->presses);
  EXPECT_EQ(std::vector<GuiAction>{GuiAction::Left}, a->releases);
}

TEST_F(MatrixTest, AnElementInTwoCellsIsUpdatedOnceAndSelectedFromEither) {
  FakeCell tall(Vector2(5.0f, 5.0f));
  FakeCell* other = cell(0, 0);
  // One column wide and two rows high, so the same element fills (1, 0) and (1, 1).
  matrix.setElement(1, 0, &tall, 1, 2);
  matrix.select(1, 1);
  matrix.update(0.1);
  EXPECT_EQ(1, tall.updates);
  EXPECT_TRUE(tall.isSelected());
  EXPECT_FALSE(other->isSelected());
  EXPECT_EQ(1, selector.draws);
  matrix.actionKeyPressed(GuiAction::Up);
  EXPECT_EQ(&tall, matrix.selectedItem()) << "its upper cell";
}

// A selection outside the grid counts as none in every cell access.
TEST_F(MatrixTest, ASelectionOutsideTheGridIsNone) {
  FakeCell* a = cell(0, 0);
  // On this 1 x 1 grid: a column past the end, a row past the end, and a negative column.
  for (const auto& [x, y] : {std::pair<int, int>{7, 0}, {0, 9}, {-1, 0}}) {
    matrix.select(x, y);
    EXPECT_EQ(nullptr, matrix.selectedItem());
    matrix.update(0.1);
    matrix.actionKeyPressed(GuiAction::Down);
    matrix.actionKeyPressed(GuiAction::Ok);
    matrix.actionKeyReleased(GuiAction::Ok);
  }
  // Even the cell that is in the grid gets no update while the selection is invalid.
  EXPECT_EQ(0, a->updates);
  EXPECT_TRUE(a->presses.empty() && a->releases.empty());
  cell(1, 0);
  EXPECT_NE(nullptr, matrix.selectedItem()) << "a placement selects again";
}

TEST_F(MatrixTest, TheDropMenuFrameSitsAroundTheCell) {
  DropMenuSelector frame(&context, 1.2f);
  frame.setGridPosition(3.0f, -1.0f);
  frame.update(0.0);
  const std::vector<Tests::Draw> draws = target.of(Keys::Hud::HUD_SELECTOR);
  ASSERT_EQ(1u, draws.size());
  // The quad is 2 x 2 and shifted by (-0.5, +0.5) from the given position: (3, -1) becomes (2.5,
  // -0.5).
  EXPECT_NEAR(2.5f, draws[0].x, 1e-4);
  EXPECT_NEAR(-0.5f, draws[0].y, 1e-4);
  EXPECT_FLOAT_EQ(1.2f, draws[0].z);
  EXPECT_NEAR(2.0f, draws[0].width, 1e-4);
  EXPECT_NEAR(2.0f, draws[0].height, 1e-4);

  context.resources.erase(Keys::Hud::HUD_SELECTOR);
  // A missing resource shows up when the selector is constructed, not at its first draw.
  EXPECT_THROW(DropMenuSelector(&context, 1.0f), std::out_of_range);
}

} // namespace
} // namespace Velkor::UI
