/*
 * Drives the menu markers with explicit time steps and reads position, flip and visibility back
 * from the recording target, so each blink or sway falls on a known frame. Draws pile up in the
 * target until it is cleared, which is why a new reading starts with a clear. The layout tests
 * need no target: they parse text into entries and move an index over plain numbers.
 */
#include "ui/uifixture.h"

#include "ui/arrowselector.h"
#include "ui/decoratedarrow.h"
#include "resources/screenkeys.h"
#include "ui/selectionlayout.h"
#include "ui/selector.h"

#include <cmath>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace Velkor::UI {
namespace {

using SelectorTest = Tests::UiTest;

// Of the arrows' sway, 2 pi / 5 s a period.
constexpr double QUARTER_PERIOD = 3.14159265358979 / 10.0;

class PlainCell : public MatrixElement {
public:
  void update(double) override {}
  void actionKeyPressed(GuiAction) override {}
  void actionKeyReleased(GuiAction) override {}
  bool hasFocus() const override { return false; }
  Vector2 gridPosition() override { return Vector2(); }
};

class PlainDialog : public DisposableElement {
public:
  void update(double) override {}
  void actionKeyPressed(GuiAction) override {}
  void actionKeyReleased(GuiAction) override {}
  bool isBlocking() const override { return true; }
  bool isDisposed() const override { return false; }
};

TEST(ElementDefaults, CellsStartUnselectedAndQueuedElementsAreOrdinary) {
  PlainCell cell;
  EXPECT_FALSE(cell.isSelected());
  cell.select();
  EXPECT_TRUE(cell.isSelected());
  cell.releaseFocus();
  cell.deselect();
  EXPECT_FALSE(cell.isSelected());
  PlainDialog dialog;
  dialog.updateTexts();
  EXPECT_EQ(0, dialog.type());
}

TEST_F(SelectorTest, BracketsBlinkTogetherOncePerAdvance) {
  Selector brackets(&context);
  // The draws stay in the target after the count, so positions can be read until the next call.
  const auto shown = [this, &brackets] {
    target.clear();
    brackets.render(2.0f, 1.0f, 3.0f);
    return target.of(Keys::ProfileMenu::SELECTOR).size();
  };
  EXPECT_EQ(2u, shown()) << "visible before any advance";
  const std::vector<Tests::Draw> first = target.draws;
  EXPECT_NEAR(2.0f, first[0].x, 1e-4);
  EXPECT_NEAR(1.0f, first[0].y, 1e-4);
  EXPECT_NEAR(5.0f, first[1].x, 1e-4);
  EXPECT_FLOAT_EQ(0.5f, first[1].z);
  EXPECT_FALSE(first[0].flipped);
  EXPECT_TRUE(first[1].flipped);
  EXPECT_NEAR(1.0f, first[0].width, 1e-4);
  EXPECT_NEAR(1.0f, first[0].height, 1e-4);

  // A step of 0.11 s is enough to toggle and 0.05 s after a toggle is not, so the interval lies
  // between them. The step of 1.0 s spans several intervals, yet its surplus is dropped instead of
  // toggling again.
  brackets.advance(0.11);
  EXPECT_EQ(0u, shown());
  brackets.advance(0.11);
  EXPECT_EQ(2u, shown());
  brackets.advance(1.0);
  EXPECT_EQ(0u, shown()) << "a long step toggles once";
  brackets.advance(0.05);
  EXPECT_EQ(0u, shown()) << "the countdown started over";
}

TEST_F(SelectorTest, TheArrowBlinksEveryThreeTenthsWherePlaced) {
  ArrowSelector arrow(&context);
  arrow.place(-5.6f, -1.0f);
  std::vector<bool> visible;
  for (int frame = 0; frame < 17; ++frame) {
    target.clear();
    arrow.update(0.04);
    visible.push_back(target.draws[0].visible);
  }
  // Drawn, then advanced: the eighth step of 0.04 s passes 0.3 s.
  std::vector<bool> expected(8, true);
  // Frames 0 to 7 show the arrow, 8 to 15 hide it and 16 shows it again: the countdown restarts at
  // 0.32 s and takes another eight steps.
  expected.resize(16, false);
  expected.push_back(true);
  EXPECT_EQ(expected, visible);
  EXPECT_NEAR(-5.6f, target.draws[0].x, 1e-4);
  EXPECT_NEAR(-1.0f, target.draws[0].y, 1e-4);
  EXPECT_FLOAT_EQ(1.0f, target.draws[0].z);
}

TEST_F(SelectorTest, DecoratedArrowsSwayInOppositePhase) {
  DecoratedArrow left(&context, "A", DecoratedArrow::LEFT);
  DecoratedArrow right(&context, "AB", DecoratedArrow::RIGHT);
  left.setGridPosition(5.0f, 1.0f);
  right.setGridPosition(5.0f, 1.0f);
  left.update(0.0);
  right.update(0.0);
  const std::vector<Tests::Draw> rest = target.of(Keys::ProfileMenu::ARROW);
  ASSERT_EQ(2u, rest.size());
  EXPECT_NEAR(5.0f, rest[0].x, 1e-4);
  EXPECT_FALSE(rest[0].flipped);
  EXPECT_NEAR(5.0f + 1.0f + 0.5f, rest[1].x, 1e-4) << "beyond a two-character label";
  EXPECT_TRUE(rest[1].flipped);

  target.clear();
  // The draw already shows the step just given, so time moves before drawing here, the reverse of
  // ArrowSelector. After pi/10 s the sine of 5t peaks, as 5 * pi/10 = pi/2.
  left.update(QUARTER_PERIOD);
  right.update(QUARTER_PERIOD);
  const std::vector<Tests::Draw> swayed = target.of(Keys::ProfileMenu::ARROW);
  const float cell = 0.08f;
  EXPECT_NEAR(0.01f / cell, swayed[0].x - rest[0].x, 1e-3) << "a quarter period: 0.01 screen units right";
  EXPECT_NEAR(-0.01f / cell, swayed[1].x - rest[1].x, 1e-3);
  EXPECT_FALSE(target.glyphs().empty());
}

TEST(SelectionLayoutTest, EntriesFollowTheLinesAndTheirIndentation) {
  using Entries = std::vector<std::tuple<float, float, float>>;
  const auto read = [](const std::string& text) {
    Entries entries;
    for (const ItemLayoutData& e : SelectionLayout::FromString(text, -5.6f, -0.2f, 0.5f, 1.0f))
      entries.emplace_back(e.x, e.y, e.width);
    return entries;
  };
  // Two leading spaces of 0.5 move Buy from -5.6 to -4.6, and its three letters are 1.5 wide.
  // Leave is on the third line, two rows of 1.0 below -0.2.
  const Entries menu = {{-4.6f, -0.2f, 1.5f}, {-5.1f, -2.2f, 2.5f}};
  // An empty line gives no entry but still takes up a row, while a line of blanks gives one of
  // zero width at the unindented x. A tab indents by one character, and trailing blanks or
  // carriage returns add no width.
  const std::pair<std::string, Entries> cases[] = {
      {"  Buy\n\n Leave ", menu},
      {"  Buy\n\n Leave \n", menu},
      {"   \nA", {{-5.6f, -0.2f, 0.0f}, {-5.6f, -1.2f, 0.5f}}},
      {"\r\n\tAB\r", {{-5.6f, -0.2f, 0.0f}, {-5.1f, -1.2f, 1.0f}}},
      {"\n\n", {}},
      {"", {}}};
  for (const auto& [text, expected] : cases) {
    const Entries actual = read(text);
    ASSERT_EQ(expected.size(), actual.size()) << text;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(std::get<0>(expected[i]), std::get<0>(actual[i]), 1e-5) << text << " " << i;
      EXPECT_NEAR(std::get<1>(expected[i]), std::get<1>(actual[i]), 1e-5) << text << " " << i;
      EXPECT_NEAR(std::get<2>(expected[i]), std::get<2>(actual[i]), 1e-5) << text << " " << i;
    }
  }
}

TEST(SelectionLayoutTest, TheIndexWrapsAndAnEmptyLayoutAnswersZeros) {
  SelectionLayout layout({{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f}});
  layout.prev();
  EXPECT_EQ(2u, layout.index());
  layout.next();
  EXPECT_EQ(0u, layout.index());
  // An index out of range is clamped, not wrapped: 99 modulo 3 would give 0.
  layout.setIndex(99);
  EXPECT_EQ(2u, layout.index());
  EXPECT_EQ(7.0f, layout.tilePositionX());
  EXPECT_EQ(8.0f, layout.tilePositionY());
  EXPECT_EQ(9.0f, layout.tileWidth());

  // With no entries there is no count to wrap by, so moving has to leave the index at 0.
  SelectionLayout empty({});
  empty.next();
  empty.prev();
  empty.setIndex(3);
  EXPECT_EQ(0u, empty.index());
  EXPECT_EQ(0.0f, empty.tilePositionX());
  EXPECT_EQ(0.0f, empty.tilePositionY());
  EXPECT_EQ(0.0f, empty.tileWidth());
}

} // namespace
} // namespace Velkor::UI
