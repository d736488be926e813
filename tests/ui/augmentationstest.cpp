// The augmentations page over a profile, drawing through a recording renderer: it reads
// the armour level, the numbers and the flags afresh on every frame.
#include "ui/charmfixture.h"

#include "profile/profile.h"
#include "ui/hud/augmentationspage.h"
#include "resources/screenkeys.h"

#include <cmath>

namespace Velkor::UI {
namespace {

using Tests::Draw;

const std::string ARMOR = "RESOURCES\\INVENTORIAL\\AUG_32X32";
const std::string BULLET = "RESOURCES\\GUI\\BULLETPOINT-16X16";
const std::string CHECKBOX = "RESOURCES\\GUI\\OBJECTIVE-CHECKBOX-16X16";

// Holds the page and the profile it reads. Tests change the profile, draw a frame and then look up
// what was drawn at fixed grid positions.
class AugmentationsTest : public ::testing::Test {
protected:
  void frame() {
    // The recorded draws of the previous frame must go first, or the look-ups could find an old
    // picture and hide a change.
    h.screen.clear();
    page.update(1.0 / 60.0);
  }
  // The track the picture was drawn with at grid (x, y), or "<none>".
  std::string trackAt(const std::string& picture, float x, float y) const {
    // The first draw of the picture at this spot decides, with a small tolerance for float
    // positions. A draw without a track gives "<still>", which keeps it apart from no draw at all.
    for (const Draw& d : h.screen.of(picture))
      if (std::abs(d.x - x) < 1e-3f && std::abs(d.y - y) < 1e-3f) return d.track.empty() ? "<still>" : d.track;
    return "<none>";
  }
  // A line's text, written 0.35 below its top edge.
  std::string line(float y) const { return h.textAt(y - 0.35f, -4.0f, 11.0f); }

  // The order of these members matters: profile refers into the harness, and page takes the
  // addresses of both, so h must be built first and destroyed last.
  Tests::CharmHarness h;
  Profile& profile = *h.profile;
  AugmentationElement page{&h.context, &profile};
};

TEST_F(AugmentationsTest, ANewProfileShowsTheFirstArmourZerosAndEmptyBoxes) {
  frame();
  EXPECT_EQ("armor_augment_1", trackAt(ARMOR, -7.0f, 5.0f));
  const struct {
    float y;
    const char* text;
  } lines[] = {{2.5f, "HEARTS0"}, {1.5f, "DAMAGE0"}, {0.5f, "FREEZE0"}, {-0.5f, "COOLDOWN0"}};
  for (const auto& l : lines) {
    // Caption and number are expected as one text without a gap. A line with its top at 2.5 is
    // looked up at 2.15.
    EXPECT_EQ(l.text, line(l.y));
    EXPECT_EQ("<still>", trackAt(BULLET, -4.5f, l.y)) << l.text;
  }
  EXPECT_EQ("MAGNET", line(-3.0f));
  EXPECT_EQ("KNOCKBACK", line(-4.0f));
  EXPECT_EQ("unchecked", trackAt(CHECKBOX, -4.5f, -3.0f));
  EXPECT_EQ("unchecked", trackAt(CHECKBOX, -4.5f, -4.0f));
  EXPECT_EQ("ARMOUR", h.textAt(4.5f, -4.5f, 11.0f));
  EXPECT_EQ("STACKED", h.textAt(3.0f, -4.5f, 11.0f));
  EXPECT_EQ("OWNED", h.textAt(-2.5f, -4.5f, 11.0f));
}

TEST_F(AugmentationsTest, ChangesInTheProfileShowOnTheNextFrame) {
  // Draws once before any change, so that a page which kept its first values would fail the cases
  // below.
  frame();
  // The cases run in this order on one profile, and later ones build on earlier ones: the magnet
  // can only be lost after it was gained. Armour is counted from 0 in the profile and from 1 in
  // the track names, so armour 3 shows armor_augment_4.
  const struct {
    const char* what;
    std::function<void()> change;
    std::function<void()> check;
  } cases[] = {
      {"three extra hearts", [&] { profile.setNumber("heart_extra", 3, false); },
       [&] { EXPECT_EQ("HEARTS3", line(2.5f)); }},
      {"a fraction is cut off", [&] { profile.setNumber("heart_extra", 2.7, false); },
       [&] { EXPECT_EQ("HEARTS2", line(2.5f)); }},
      {"the last armour", [&] { profile.armor(3, nullptr); },
       [&] { EXPECT_EQ("armor_augment_4", trackAt(ARMOR, -7.0f, 5.0f)); }},
      {"the loot magnet", [&] { profile.setBoolean("loot_magnet", true, false); },
       [&] {
         EXPECT_EQ("checked", trackAt(CHECKBOX, -4.5f, -3.0f));
         // The other box must stay empty, which shows that each flag drives its own box.
         EXPECT_EQ("unchecked", trackAt(CHECKBOX, -4.5f, -4.0f));
       }},
      {"the loot magnet lost again", [&] { profile.setBoolean("loot_magnet", false, false); },
       [&] { EXPECT_EQ("unchecked", trackAt(CHECKBOX, -4.5f, -3.0f)); }},
  };
  for (const auto& c : cases) {
    // Names the case in any failure, as the checks are lambdas that do not know it.
    SCOPED_TRACE(c.what);
    c.change();
    frame();
    c.check();
  }
}

TEST_F(AugmentationsTest, WhileSlidingOnlyTheFrameIsDrawnAndMoved) {
  // Moves the page off its place, so that a border drawn without the slide would show a view
  // offset of 0.
  page.setTransformation({0.0f, -1.0f});
  h.screen.clear();
  page.updateStatic(1.0 / 60.0);
  EXPECT_TRUE(h.screen.glyphs().empty());
  EXPECT_TRUE(h.screen.of(ARMOR).empty());
  const std::vector<Draw> border = h.screen.of(BORDER);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(border.empty());
  for (const Draw& d : border) EXPECT_NE(0.0f, d.viewY) << "the frame follows the slide";
}

} // namespace
} // namespace Velkor::UI
