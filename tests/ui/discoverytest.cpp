/*
 * Checks how util::order sorts keyed items, then how the discovery page lists map areas with their
 * names, shares and total. Room visits go into the fixture's profile, a frame clears the recording
 * target and updates the page, and the helpers read back the text, colours and positions that
 * frame left. The page is built on a small sample map, so the areas of the fixed order that have
 * no room there show up as warnings in the log.
 */
#include "ui/mapfixture.h"

#include "core/exceptions.h"
#include "ui/map/mapdiscoveryelement.h"
#include "ui/map/utils.h"
#include "resources/screenkeys.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Velkor::UI {
namespace {

namespace Data = Tests::MapData;

// The smallest item util::order can sort: key() carries the data, the other overrides just satisfy
// the interface.
struct Keyed : KeyedListItemElement {
  explicit Keyed(std::string k) : name(std::move(k)) {}
  void update(double) override {}
  void actionKeyPressed(GuiAction) override {}
  void actionKeyReleased(GuiAction) override {}
  Vector2 gridPosition() const override { return {}; }
  void setGridPosition(float, float) override {}
  float gridHeight() override { return 1.0f; }
  void setSelected(bool) override {}
  std::string key() override { return name; }
  std::string name;
};

std::vector<std::string> Keys(const std::vector<KeyedListItemElement*>& items) {
  std::vector<std::string> keys;
  for (KeyedListItemElement* item : items) keys.push_back(item->key());
  return keys;
}

// Five items go in and four come out: the list puts spire before town, the unlisted keys follow in
// ascending order, and the second "town" is dropped.
TEST(OrderTest, ListedKeysFirstThenTheRestAscendingAndRepeatsDropped) {
  Keyed b("b-area"), a("a-area"), town("town"), spire("spire"), again("town");
  const auto ordered = util::order({&b, &town, &a, &spire, &again}, {"spire", "town"});
  EXPECT_THAT(Keys(ordered), ::testing::ElementsAre("spire", "town", "a-area", "b-area"));
  // Both items have the key "town", so the key list above can't tell them apart; the address can.
  EXPECT_EQ(&town, ordered[1]) << "the first of a key stays";

  try {
    // The key "a-area" finds its item but "ardur" has none, which throws instead of being skipped.
    util::order({&a}, {"a-area", "ardur"});
    FAIL();
  } catch (const KeyMissingException& e) {
    EXPECT_STREQ("Missing key: ardur", e.what());
  }
}

class DiscoveryTest : public Tests::MapTest {
protected:
  // The grid height of the first row. Row i lies at 3 - i, so the eighth row is at -4.
  static constexpr float LIST_TOP = 3.0f;

  // A row's name and percentage, i rows below the first shown.
  std::string name(int i) const { return textAt(LIST_TOP - static_cast<float>(i), -8.0f, -0.5f); }
  std::string percent(int i) const { return textAt(LIST_TOP - static_cast<float>(i), 0.0f, 9.0f); }
  // The colour of the first glyph right of the middle on that row.
  glm::vec4 colourAt(float y) const {
    // Takes the first match in drawing order within half a cell of the row, which keeps the
    // neighbouring rows out.
    for (const Tests::Draw& d : target.glyphs())
      if (std::fabs(d.y - y) < 0.5f && d.x > 0.0f) return d.color;
    // No real colour has a channel of -1, so a row without glyphs fails the colour checks.
    return glm::vec4(-1.0f);
  }
  void frame(MapDiscoveryElement& page) {
    target.clear();
    page.update(0.1);
  }
  // Visits n rooms of the area (any names: the share counts by area).
  void visit(const std::string& area, int n) {
    // Numbering starts at v0 on each call, so a second call for the same area names the earlier
    // rooms again before new ones.
    for (int i = 0; i < n; ++i) profile->visitMapRoom(area + "/v" + std::to_string(i) + ".level", "");
  }
};

TEST_F(DiscoveryTest, AreasFollowTheFixedOrderThenTheirKeysAndMissingOnesAreLeftOut) {
  // The capture has to exist before the page, because the constructor is what logs the missing
  // areas.
  Tests::LogCapture log;
  MapDiscoveryElement page(&context, profile.get());
  EXPECT_EQ(17, log.count("[warn] The map has no room of area "));
  EXPECT_EQ(1, log.count("area town-1: the discovery page leaves it out"));
  page.updateTexts();
  EXPECT_EQ(17, log.count("[warn]")) << "once each";

  // Unvisited areas show no name; the share comes from the profile every frame.
  profile->visitMapRoom(Data::A1, "");
  // These visits bring dark-mine to 100%, while the single visit to A1 gives alpha 25%.
  visit("dark-mine", 33);
  frame(page);
  frame(page);
  EXPECT_EQ("DISCOVERED", textAt(4.5f));
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"???", "0%"},   {"NOWHERE", "100%"}, {"???", "0%"}, {"???", "0%"},
      {"???", "0%"},   {"ALPHA", "25%"},    {"???", "0%"}, {"???", "0%"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].first, name(static_cast<int>(i))) << i;
    EXPECT_EQ(rows[i].second, percent(static_cast<int>(i))) << i;
  }
  EXPECT_EQ("", name(8)) << "eight rows shown";
  // (100 + 25) / 10 rows.
  EXPECT_EQ("TOTAL", textAt(-5.5f, -8.0f, -4.0f));
  // The mean is 12.5, shown as 12 and not as 13.
  EXPECT_EQ("12%", textAt(-5.5f, 0.0f, 9.0f));

  // Down to the last rows: gamma, then lost.
  for (int i = 0; i < 9; ++i) page.actionKeyPressed(GuiAction::Down);
  // Nine presses lead from the first of ten rows to the tenth. The list has scrolled by two by
  // then, so the selected row stands at index 7, the lowest in view.
  frame(page);
  EXPECT_EQ("???", name(7));
  // The brackets around the last row, shown or blinked out.
  std::vector<Tests::Draw> brackets;
  for (const Tests::Draw& d : target.draws)
    if (d.resource == Keys::ProfileMenu::SELECTOR) brackets.push_back(d);
  ASSERT_EQ(2u, brackets.size());
  EXPECT_NEAR(-8.0f, brackets[0].x, 1e-4);
  EXPECT_NEAR(LIST_TOP - 7.0f + 0.3f, brackets[0].y, 1e-4);
  EXPECT_NEAR(8.0f, brackets[1].x, 1e-4);
}

TEST_F(DiscoveryTest, RowsAndTotalAreColouredByTheirShare) {
  MapDiscoveryElement page(&context, profile.get());
  profile->visitMapRoom(Data::A1, "");
  visit("dark-mine", 33);
  frame(page);
  frame(page);
  // The green channel is enough to tell the three colours apart: 216 for a full share, 124 for
  // none and 255 for anything between.
  EXPECT_NEAR(216.0f / 255, colourAt(LIST_TOP - 1).g, 1e-5) << "100 %: light green";
  EXPECT_NEAR(124.0f / 255, colourAt(LIST_TOP).g, 1e-5) << "0 %: grey";
  EXPECT_NEAR(1.0f, colourAt(LIST_TOP - 5).g, 1e-5) << "25 %: white";
  EXPECT_NEAR(1.0f, colourAt(-5.5f).g, 1e-5);

  // One visit gave alpha 25%, so forty uncapped would count far beyond 100%. The total of exactly
  // 100% needs the shares to stop there.
  for (const char* area : {"alpha", "beta", "lost", "faraway", "gamma", "the-void", "deep-jungle",
                           "magnus-space", "dark-mine", "ardur"})
    visit(area, 40);
  frame(page);
  frame(page);
  EXPECT_EQ("100%", textAt(-5.5f, 0.0f, 9.0f));
  EXPECT_NEAR(216.0f / 255, colourAt(-5.5f).g, 1e-5);
}

TEST_F(DiscoveryTest, WhileSlidingOnlyTheWindowIsDrawnAndMoved) {
  MapDiscoveryElement page(&context, profile.get());
  page.setTransformationOffset(Vector2(0.0f, 0.5f));
  page.setTransformation(Vector2(1.0f, 0.0f));
  // The offset (0, 0.5) and the transformation (1, 0) add up to the view position (1, 0.5) checked
  // below.
  page.updateStatic(0.1);
  EXPECT_TRUE(target.glyphs().empty());
  const auto window = target.of(BORDER);
  ASSERT_FALSE(window.empty());
  EXPECT_FLOAT_EQ(1.0f, window.front().viewX);
  EXPECT_FLOAT_EQ(0.5f, window.front().viewY);
  EXPECT_TRUE(page.canHide());
  EXPECT_FALSE(page.hasFocus());
}

TEST_F(DiscoveryTest, ALanguageChangeRenamesTheRows) {
  MapDiscoveryElement page(&context, profile.get());
  profile->visitMapRoom(Data::A1, "");
  frame(page);
  EXPECT_EQ("ALPHA", name(5));
  texts->lang("sv-se");
  // The language is switched first, since this call fetches the row names again from the current
  // one.
  page.updateTexts();
  frame(page);
  EXPECT_EQ("ALFA", name(5));
  EXPECT_EQ("25%", percent(5));
}

} // namespace
} // namespace Velkor::UI
