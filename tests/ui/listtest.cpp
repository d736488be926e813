/*
 * Checks the list widgets with hand-made rows and a bar that record what reaches them. A row keeps
 * the position, selection, frames and keys the list hands it, so a test acts on the list and then
 * reads the rows. The lists hold pointers to elements of a vector, so that vector must not grow
 * once its rows are added. Key presses move the current row, and in a scrolling list also the
 * window and the fraction sent to the bar. The scroll bar and the label row draw for real and are
 * checked through the target.
 */
#include "ui/uifixture.h"

#include "ui/labellistitem.h"
#include "ui/listelement.h"
#include "resources/screenkeys.h"
#include "ui/scrollablelistelement.h"
#include "ui/verticalscrollbar.h"

#include <functional>
#include <tuple>
#include <vector>

namespace Velkor::UI {
namespace {

// Stands in for a real row. It is copyable, so a vector can be filled from one sample row of the
// wanted height.
class FakeRow : public ListItemElement {
public:
  explicit FakeRow(float height = 1.0f) : height_(height) {}
  void update(double) override { ++updates; }
  void actionKeyPressed(GuiAction action) override { presses.push_back(action); }
  void actionKeyReleased(GuiAction action) override { releases.push_back(action); }
  Vector2 gridPosition() const override { return position; }
  void setGridPosition(float x, float y) override { position = Vector2(x, y); }
  float gridHeight() override { return height_; }
  void setSelected(bool on) override { selected = on; }

  Vector2 position;
  bool selected = false;
  int updates = 0;
  std::vector<GuiAction> presses;
  std::vector<GuiAction> releases;

private:
  float height_;
};

class RecordingBar : public ProgressElement {
public:
  void update(double) override { ++updates; }
  void setGridPosition(float, float) override {}
  void report(float fraction) override { reported = fraction; }
  // Fractions run from 0 to 1, so -1 tells "nothing reported yet" from a reported 0.
  float reported = -1.0f;
  int updates = 0;
};

using ListTest = Tests::UiTest;

TEST_F(ListTest, RowsStackByHeightAndUpAndDownWrap) {
  std::vector<FakeRow> rows(3, FakeRow(1.5f));
  ListElement list(0.0f, 2.0f);
  for (FakeRow& row : rows) list.add(&row);
  // Each row starts one height below the one before: 2, then 2 - 1.5 = 0.5, then 0.5 - 1.5 = -1.
  // Adding alone places the rows; no update has run yet.
  EXPECT_EQ((std::vector<float>{2.0f, 0.5f, -1.0f}),
            (std::vector<float>{rows[0].position.y, rows[1].position.y, rows[2].position.y}));

  list.actionKeyPressed(GuiAction::Up);
  EXPECT_EQ(2u, list.index());
  list.actionKeyPressed(GuiAction::Down);
  EXPECT_EQ(0u, list.index());
  // An index past the end is pulled back to the last row, here from 10 to 2.
  list.index(10);
  EXPECT_EQ(2u, list.index());
  list.actionKeyPressed(GuiAction::Ok);
  list.actionKeyReleased(GuiAction::Ok);
  list.actionKeyReleased(GuiAction::Down);
  EXPECT_EQ(std::vector<GuiAction>{GuiAction::Ok}, rows[2].presses);
  EXPECT_EQ(std::vector<GuiAction>{GuiAction::Ok}, rows[2].releases) << "the list keeps up and down";
  EXPECT_EQ(1, list.indexOf([&rows](ListItemElement* row) { return row == &rows[1]; }));
  EXPECT_EQ(-1, list.indexOf([](ListItemElement*) { return false; }));
  // An empty std::function throws as soon as it is called for a row.
  EXPECT_THROW(list.indexOf(nullptr), std::bad_function_call);

  // A new anchor also moves rows that are already in the list: the third lands at 0 - 2 x 1.5 =
  // -3.
  list.position(1.0f, 0.0f);
  EXPECT_EQ(1.0f, rows[2].position.x);
  EXPECT_EQ(-3.0f, rows[2].position.y);
}

// Only the rows below both the window end and the count are marked and drawn.
TEST_F(ListTest, TheWindowNeverReachesPastTheRows) {
  std::vector<FakeRow> rows(3);
  ListElement list(0.0f, 0.0f);
  for (FakeRow& row : rows) list.add(&row);
  list.index(1);
  list.offsetStart(1);
  list.offsetEnd(10);
  list.update(0.1);
  EXPECT_EQ((std::vector<int>{0, 1, 1}), (std::vector<int>{rows[0].updates, rows[1].updates, rows[2].updates}));
  EXPECT_TRUE(rows[1].selected);
  EXPECT_FALSE(rows[2].selected);

  list.clear();
  EXPECT_EQ(nullptr, list.current());
  list.index(5);
  EXPECT_EQ(0u, list.index()) << "an empty list stays at 0";
  // Without rows there is nothing to wrap to and no row to take the Ok, so these calls must leave
  // the index at 0.
  list.actionKeyPressed(GuiAction::Up);
  list.actionKeyPressed(GuiAction::Ok);
  list.update(0.1);
  EXPECT_EQ(0u, list.index());
}

TEST_F(ListTest, AScrollingListFollowsTheCurrentRowOneRowAtATime) {
  RecordingBar bar;
  std::vector<FakeRow> rows(10);
  // Ten rows in a window of four leave the start free to run from 0 to 6, so one row of scrolling
  // is 1/6 of the bar.
  ScrollableListElement list(2.0f, 3.0f, 4, &bar, 1.0f);
  for (FakeRow& row : rows) list.add(&row);
  list.update(0.0);
  EXPECT_EQ(0.0f, bar.reported);

  // Key, then the expected window and fraction.
  const std::tuple<GuiAction, size_t, size_t, float> steps[] = {
      {GuiAction::Down, 0, 4, 0.0f},        {GuiAction::Down, 0, 4, 0.0f},
      {GuiAction::Down, 0, 4, 0.0f},        {GuiAction::Down, 1, 5, 1.0f / 6.0f},
      {GuiAction::Up, 1, 5, 1.0f / 6.0f},   {GuiAction::Up, 1, 5, 1.0f / 6.0f},
      {GuiAction::Up, 1, 5, 1.0f / 6.0f},   {GuiAction::Up, 0, 4, 0.0f},
      {GuiAction::Up, 6, 10, 1.0f},         {GuiAction::Down, 0, 4, 0.0f}};
  int step = 0;
  // Three Downs reach row 3, the last in the window, and the fourth moves the window to 1-5. On
  // the way back it stays until row 0 lies above it. Wrapping from row 0 to row 9 jumps straight
  // to 6-10, and wrapping back jumps to 0-4.
  for (const auto& [key, start, end, fraction] : steps) {
    list.actionKeyPressed(key);
    EXPECT_EQ(start, list.offsetStart()) << "step " << step;
    EXPECT_EQ(end, list.offsetEnd()) << "step " << step;
    EXPECT_FLOAT_EQ(fraction, bar.reported) << "step " << step;
    ++step;
  }

  list.actionKeyPressed(GuiAction::Up);  // row 9
  // Counts from earlier frames are dropped so that the next update alone is measured.
  for (FakeRow& row : rows) row.updates = 0;
  bar.updates = 0;
  list.update(0.0);
  EXPECT_EQ(3.0f, rows[6].position.y) << "the first visible row at the anchor";
  EXPECT_EQ(0, rows[5].updates);
  EXPECT_EQ(1, rows[9].updates);
  EXPECT_TRUE(rows[9].selected);
  EXPECT_EQ(1, bar.updates);

  list.actionKeyPressed(GuiAction::Ok);
  list.actionKeyReleased(GuiAction::Ok);
  EXPECT_EQ(1u, rows[9].presses.size());
  EXPECT_TRUE(rows[9].releases.empty()) << "a scrolling list passes no releases";

  list.index(2);  // far away: the window catches up a row per frame
  list.update(0.0);
  // Row 2 needs a start of 2 or less, yet one frame only takes it from 6 to 5.
  EXPECT_EQ(5u, list.offsetStart());
}

TEST_F(ListTest, WithAutoShowAShortListHasNoBar) {
  RecordingBar bar;
  std::vector<FakeRow> rows(3);
  ScrollableListElement list(0.0f, 0.0f, 4, &bar, 1.0f);
  list.autoShow(true);
  for (FakeRow& row : rows) list.add(&row);
  // Wraps from row 0 to row 2; all three rows fit the window of four, so the fraction stays 0.
  list.actionKeyPressed(GuiAction::Up);
  list.update(0.0);
  EXPECT_FALSE(list.progressWillUpdate());
  EXPECT_EQ(0, bar.updates);
  EXPECT_EQ(0.0f, bar.reported);
  EXPECT_EQ(1, rows[2].updates);

  // Neither a bar nor a row is given, and both update and a key press must cope with that.
  ScrollableListElement bare(0.0f, 0.0f, 4, nullptr, 1.0f);
  bare.update(0.0);
  bare.actionKeyPressed(GuiAction::Down);
  EXPECT_EQ(nullptr, bare.current());
}

TEST_F(ListTest, TheScrollBarDrawsTopBodyBottomAndThumb) {
  VerticalScrollBar bar(&context, 4);
  bar.setGridPosition(10.0f, 2.0f);
  // The thumb runs down the length of the body: y = 2 - 4 x progress gives 0 at one half and -2 at
  // the end.
  for (const auto& [progress, thumbY] : {std::pair<float, float>{0.5f, 0.0f}, {1.0f, -2.0f}}) {
    target.clear();
    bar.report(progress);
    bar.update(0.0);
    const std::vector<Tests::Draw> pieces = target.of(Keys::Gui::SCROLLBARS);
    ASSERT_EQ(4u + 3u, pieces.size());
    std::vector<std::string> tracks;
    for (const Tests::Draw& d : pieces) {
      tracks.push_back(d.track);
      EXPECT_NEAR(10.0f, d.x, 1e-4);
      EXPECT_FLOAT_EQ(1.1f, d.z);
    }
    // Top, four body pieces, bottom, and the thumb last.
    EXPECT_EQ((std::vector<std::string>{"0", "1", "1", "1", "1", "2", "3"}), tracks);
    EXPECT_NEAR(2.0f, pieces[1].y, 1e-4);
    EXPECT_NEAR(-2.0f, pieces[5].y, 1e-4);
    EXPECT_NEAR(thumbY, pieces[6].y, 1e-4) << progress;
  }
}

TEST_F(ListTest, ALabelRowFramesItsTextWithBracketsWhileSelected) {
  LabelListItem row(&context, "Yes", 1.0f);
  int chosen = 0;
  // No callback is set yet, so this press must pass without effect.
  row.actionKeyPressed(GuiAction::Ok);
  row.onSelect([&chosen] { ++chosen; });
  row.actionKeyPressed(GuiAction::Ok);
  row.actionKeyPressed(GuiAction::Cancel);
  EXPECT_EQ(1, chosen) << "ok alone, once per press, drawn or not";

  row.update(0.0);
  EXPECT_TRUE(target.of(Keys::ProfileMenu::SELECTOR).empty());
  row.setSelected(true);
  row.update(0.0);
  const std::vector<Tests::Draw> brackets = target.of(Keys::ProfileMenu::SELECTOR);
  ASSERT_EQ(2u, brackets.size());
  EXPECT_NEAR(-1.05f, brackets[0].x, 1e-4);
  EXPECT_NEAR(0.3f, brackets[0].y, 1e-4);
  EXPECT_NEAR(0.95f, brackets[1].x, 1e-4);
  EXPECT_TRUE(brackets[1].flipped);
  EXPECT_FLOAT_EQ(1.0f, brackets[1].z);

  row.updateText("ABCDE");
  row.setColor(255, 0, 0);
  // Draws pile up in the target. Without this the first bracket found below would be the old one
  // at -1.05.
  target.clear();
  row.update(0.0);
  // Two more characters push the left bracket out by 0.5, a quarter unit for each.
  EXPECT_NEAR(-1.55f, target.of(Keys::ProfileMenu::SELECTOR)[0].x, 1e-4) << "five characters from the same centre";
  const std::vector<Tests::Draw> glyphs = target.glyphs();
  ASSERT_EQ(5u, glyphs.size());
  for (const Tests::Draw& d : glyphs) EXPECT_EQ(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), d.color);
  EXPECT_EQ(glm::vec4(1.0f), target.of(Keys::ProfileMenu::SELECTOR)[0].color) << "the brackets keep their colour";
}

} // namespace
} // namespace Velkor::UI
