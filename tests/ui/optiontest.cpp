/*
 * Checks the rows of an option page and the values they hold: sliders, choices and plain actions.
 * A row draws its label from its left edge, places its value against its right edge and passes
 * keys on to it; a plain list passes key releases on to its row. The tests send keys at each of
 * these levels, collect the reported changes through callbacks and compare positions in the
 * recorded draws. Draws pile up in the target, so it is cleared before a second update is
 * measured.
 */
#include "ui/uifixture.h"

#include "core/exceptions.h"
#include "ui/interactiveoption.h"
#include "ui/listelement.h"
#include "ui/multioption.h"
#include "resources/screenkeys.h"
#include "ui/scrollablelistelement.h"
#include "ui/slideroption.h"
#include "ui/staticoption.h"

#include <algorithm>
#include <vector>

namespace Velkor::UI {
namespace {

class OptionTest : public Tests::UiTest {
protected:
  // The grid position of what the last update drew of the resource, one entry per draw.
  std::vector<std::pair<float, float>> placed(const std::string& resource) const {
    std::vector<std::pair<float, float>> at;
    for (const Tests::Draw& d : target.of(resource)) at.emplace_back(d.x, d.y);
    return at;
  }

  float leftmostGlyph() const {
    float x = 100.0f;
    for (const Tests::Draw& d : target.glyphs()) x = std::min(x, d.x);
    return x;
  }
};

void ExpectAt(float x, float y, const std::pair<float, float>& actual) {
  EXPECT_NEAR(x, actual.first, 1e-4);
  EXPECT_NEAR(y, actual.second, 1e-4);
}

TEST_F(OptionTest, ASliderRowRightAlignsTheSliderAndPlacesTheKnobByValue) {
  SliderOption slider(&context, 50, 0, 100, 10, 25);
  InteractiveOption row(&context, "AB", &slider, 14.0f);
  row.setGridPosition(-6.0f, 2.0f);
  row.update(0.0);
  ASSERT_EQ(1u, placed(Keys::Gui::SLIDER).size());
  ExpectAt(4.25f, 2.1f, placed(Keys::Gui::SLIDER)[0]);
  // The knob starts level with the track's position at 0 and travels three cells, so 50 of 100
  // puts it at 4.25 + 1.5 = 5.75.
  ExpectAt(5.75f, 2.1f, placed(Keys::Gui::SLIDER_VALUE)[0]);
  EXPECT_GT(target.of(Keys::Gui::SLIDER_VALUE)[0].z, target.of(Keys::Gui::SLIDER)[0].z) << "the knob in front of its track";
  EXPECT_FLOAT_EQ(1.5f, row.gridHeight());
  EXPECT_EQ(&slider, row.inner());

  std::vector<int> changes;
  slider.onChange([&changes](int v) { changes.push_back(v); });
  // 250 is cut to 100 and reported. Right then reports 100 again, L1 takes off 25 for 75, Left 10
  // for 65, R1 adds 25 for 90, and Ok reports nothing.
  slider.change(250);
  target.clear();
  slider.update(0.0);
  ExpectAt(7.25f, 2.1f, placed(Keys::Gui::SLIDER_VALUE)[0]);
  for (GuiAction action : {GuiAction::Right, GuiAction::L1, GuiAction::Left, GuiAction::R1, GuiAction::Ok})
    slider.actionKeyPressed(action);
  EXPECT_EQ((std::vector<int>{100, 100, 75, 65, 90}), changes) << "at the maximum right still reports";
}

TEST_F(OptionTest, ReleasesReachTheSliderOnlyThroughAPlainList) {
  SliderOption slider(&context, 30, 0, 100, 10, 25);
  std::vector<int> stops;
  slider.onStopChange([&stops](int v) { stops.push_back(v); });
  InteractiveOption row(&context, "AB", &slider, 14.0f);
  ListElement list(0.0f, 0.0f);
  list.add(&row);
  for (GuiAction action :
       {GuiAction::Left, GuiAction::Right, GuiAction::L1, GuiAction::R1, GuiAction::Ok, GuiAction::Up, GuiAction::Down})
    list.actionKeyReleased(action);
  EXPECT_EQ((std::vector<int>{30, 30, 30, 30, 30}), stops);

  ScrollableListElement scrolling(0.0f, 0.0f, 4, nullptr, 1.5f);
  scrolling.add(&row);
  scrolling.actionKeyReleased(GuiAction::Left);
  // Still the five from before: the scrolling list does not pass the release on to the row.
  EXPECT_EQ(5u, stops.size());
}

TEST_F(OptionTest, AChoiceCyclesAndTheRowKeepsItsRightEdge) {
  MultiOption choice(&context, {"A", "B", "C"}, 0);
  std::vector<size_t> picked;
  choice.onChange([&picked](size_t i) { picked.push_back(i); });
  // Left from the first value wraps to 2, Right wraps back to 0, Ok is ignored, R1 goes to 1 and
  // L1 back to 0.
  for (GuiAction action : {GuiAction::Left, GuiAction::Right, GuiAction::Ok, GuiAction::R1, GuiAction::L1})
    choice.actionKeyPressed(action);
  EXPECT_EQ((std::vector<size_t>{2, 0, 1, 0}), picked) << "ok does nothing with three values";

  // Index 7 is cut to 1, the last of the two values, so the first Ok wraps to 0 and the second
  // returns to 1.
  MultiOption toggle(&context, {"ON", "OFF"}, 7);
  std::vector<size_t> toggled;
  toggle.onChange([&toggled](size_t i) { toggled.push_back(i); });
  toggle.actionKeyPressed(GuiAction::Ok);
  toggle.actionKeyPressed(GuiAction::Ok);
  EXPECT_EQ((std::vector<size_t>{0, 1}), toggled) << "the index starts at the last value";

  MultiOption sizes(&context, {"ABC", "ABCDEABC"}, 0);
  InteractiveOption row(&context, "", &sizes, 14.0f);
  row.setGridPosition(-6.0f, 2.0f);
  row.update(0.0);
  const float before = leftmostGlyph();
  // The empty label leaves only the value's glyphs. Three of them, half a cell each, start 1.5
  // left of the edge at 8, at 6.5; the eight of the next value start at 4.0, 2.5 further left.
  EXPECT_NEAR(-6.0f + 14.0f - 1.5f, before, 1e-4);
  row.actionKeyPressed(GuiAction::Right);
  target.clear();
  row.update(0.0);
  EXPECT_NEAR(before - 2.5f, leftmostGlyph(), 1e-4);
}

TEST_F(OptionTest, AChoiceNeedsValuesAndKeepsItsIndexInRange) {
  EXPECT_THROW(MultiOption(&context, {}, 0), EngineException);
  MultiOption choice(&context, {"A", "B", "C"}, 2);
  EXPECT_THROW(choice.updateText({}), EngineException);
  // The index was 2 and only one value is left, so it has to come back to 0 before the draw.
  choice.updateText({"D"});
  choice.update(0.0);
  ASSERT_EQ(1u, target.glyphs().size());
  EXPECT_EQ("_0x44", target.glyphs()[0].track) << "D";
  choice.actionKeyPressed(GuiAction::Right);
  EXPECT_FLOAT_EQ(0.5f, choice.width());
}

TEST_F(OptionTest, ASliderWithoutARangeKeepsItsKnobAtTheStart) {
  // From 5 to 5 the range is zero and from 9 to 2 it is negative. Neither may move the knob off
  // the start, even after change().
  for (const auto& [minimum, maximum] : {std::pair<int, int>{5, 5}, {9, 2}}) {
    SliderOption slider(&context, 7, minimum, maximum, 1, 2);
    slider.position(0.0f, 0.0f);
    slider.change(8);
    target.clear();
    slider.update(0.0);
    ExpectAt(0.25f, 0.1f, placed(Keys::Gui::SLIDER_VALUE)[0]);
  }
}

TEST_F(OptionTest, ARowWithoutAValueAndAStaticValue) {
  InteractiveOption bare(&context, "ABC", nullptr, 10.0f);
  bare.actionKeyPressed(GuiAction::Ok);
  bare.actionKeyReleased(GuiAction::Ok);
  bare.setSelected(true);
  bare.update(0.0);
  EXPECT_EQ(3u, target.glyphs().size());
  const auto brackets = placed(Keys::ProfileMenu::SELECTOR);
  ASSERT_EQ(2u, brackets.size());
  ExpectAt(-0.8f, 0.3f, brackets[0]);
  ExpectAt(-0.8f + 2.0f, 0.3f, brackets[1]);

  StaticOption action;
  int chosen = 0;
  action.onSelected([&chosen] { ++chosen; });
  InteractiveOption row(&context, "ABC", &action, 10.0f);
  row.actionKeyPressed(GuiAction::Left);
  row.actionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(1, chosen);
  EXPECT_EQ(0.0f, action.width());
}

} // namespace
} // namespace Velkor::UI
