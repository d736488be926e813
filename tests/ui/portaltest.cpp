// The travel picker over the harness's real player: its rows and their locks, the
// scrolling list, the choice with its "portal-travel" message, and cancel.
#include "ui/tradefixture.h"

#include "profile/profile.h"
#include "scripting/scriptfixture.h"
#include "ui/dialogue/portalguielement.h"
#include "resources/screenkeys.h"

#include <cmath>

namespace Velkor::UI {
namespace {

// The rows' lines, top to bottom.
constexpr float ROWS[] = {2.25f, 0.75f, -0.75f, -2.25f, -3.75f};

class PortalTest : public ::testing::Test {
protected:
  PortalTest() {
    h.makePlayer();
    // Of the destinations used below, only Shade Forest is left out here, so it alone is locked.
    for (const char* name : {"Zuzavuva Zevaz", "duskspire", "Poison Pavilion", "Graveyard", "The Sewers",
                             "Sunken Temple"})
      h.profile->unlockPortal(name);
  }

  void open(const std::vector<std::string>& names) {
    std::vector<PortalGuiData> destinations;
    for (const std::string& name : names) destinations.emplace_back(name, "level-of-" + name);
    // A second call replaces the picker while the harness keeps its messages and sounds, so later
    // counts include what an earlier picker did.
    picker = std::make_unique<PortalGuiElement>(&h.context, h.uiPlayer(), destinations);
  }

  void frame() {
    h.screen.clear();
    picker->update(1.0 / 60.0);
  }

  std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    for (float y : ROWS) shown.push_back(h.textAt(y, -6.0f, 6.0f));
    return shown;
  }

  float thumb() const {
    for (const Tests::Draw& d : h.screen.of(Keys::Gui::SCROLLBARS))
      if (d.track == "3") return d.y;
    return 99.0f;
  }

  std::vector<std::string> travels() const {
    std::vector<std::string> found;
    for (const Scripting::LuaMember* data : h.messages.named("portal-travel")) found.push_back(Tests::Describe(data));
    return found;
  }

  void press(GuiAction action, int times = 1) {
    for (int i = 0; i < times; ++i) picker->actionKeyPressed(action);
  }

  Tests::TradeHarness h;
  std::unique_ptr<PortalGuiElement> picker;
};

const std::vector<std::string> SEVEN = {"Zuzavuva Zevaz", "duskspire",  "Shade Forest", "Poison Pavilion",
                                        "Graveyard",      "The Sewers", "Sunken Temple"};

TEST_F(PortalTest, SevenDestinationsShowFiveRowsThatScroll) {
  open(SEVEN);
  frame();
  // The rows carry the places' labels, not the names handed in, and the text is read without
  // blanks: the log further down has LAMP TOWN for this first row.
  EXPECT_EQ((std::vector<std::string>{"LAMPTOWN", "THESPIRE", "~???~", "MARSH", "ACRE"}), rows());
  const float top = thumb();
  // Five steps select the sixth destination, one more than fits, so the list moves by one. The
  // next step selects the seventh and moves it by one again.
  press(GuiAction::Down, 5);
  frame();
  EXPECT_EQ((std::vector<std::string>{"THESPIRE", "~???~", "MARSH", "ACRE", "DRAINS"}), rows()) << "one row on";
  EXPECT_LT(thumb(), top);
  press(GuiAction::Down);
  frame();
  EXPECT_EQ((std::vector<std::string>{"~???~", "MARSH", "ACRE", "DRAINS", "DEEP"}), rows());
  press(GuiAction::Down);
  frame();
  EXPECT_EQ("LAMPTOWN", rows()[0]) << "down from the last row wraps to the first";
  EXPECT_FLOAT_EQ(top, thumb());

  EXPECT_EQ("~WHERETO~", h.textAt(4.5f, -6.0f, 6.0f));
  int grey = 0, white = 0;
  for (const Tests::Draw& d : h.screen.glyphs()) {
    // A band of 0.34 each way stays inside its row, as rows are 1.5 apart. The locked label is
    // seven glyphs: two tildes, three question marks and the two blanks that textAt leaves out.
    if (std::abs(d.y - ROWS[2]) < 0.34f) grey += std::abs(d.color.r - 188.0f / 255.0f) < 1e-3f;
    if (std::abs(d.y - ROWS[1]) < 0.34f) white += d.color.r == 1.0f;
  }
  EXPECT_EQ(7, grey) << "the locked row is grey, its blanks too";
  EXPECT_GT(white, 0) << "an open row is white";
}

TEST_F(PortalTest, FewDestinationsStillShowTheBarAtItsTop) {
  open(SEVEN);
  frame();
  // Measured with the full list at its start, as the place that the short list's thumb has to
  // match.
  const float top = thumb();
  open({"duskspire", "Graveyard"});
  frame();
  EXPECT_EQ((std::vector<std::string>{"THESPIRE", "ACRE", "", "", ""}), rows());
  EXPECT_FLOAT_EQ(top, thumb());
}

TEST_F(PortalTest, AnUnlockedChoiceStopsTheMusicAndAsksTheScriptsToTravel) {
  open(SEVEN);
  press(GuiAction::Down, 2);
  press(GuiAction::Ok);
  EXPECT_EQ(1, h.audio.count(34)) << "a locked portal is refused";
  EXPECT_FALSE(picker->isDisposed());
  EXPECT_TRUE(travels().empty());

  press(GuiAction::Up, 2);
  press(GuiAction::Ok);
  EXPECT_TRUE(h.log.contains("[info] Selected portal: LAMP TOWN"));
  ASSERT_FALSE(h.audio.music.empty());
  EXPECT_EQ(-1, h.audio.music.back().type) << "the music stopped";
  EXPECT_EQ(1, h.audio.count(16));
  // The message carries the name and level as handed to the picker, not the label from its row.
  EXPECT_EQ((std::vector<std::string>{"{level='level-of-Zuzavuva Zevaz',name='Zuzavuva Zevaz'}"}), travels());
  EXPECT_TRUE(picker->isDisposed());
  // The picker object still exists once it is disposed, so keys can reach it. Neither a second
  // journey nor a cancel to the player may follow.
  press(GuiAction::Ok);
  press(GuiAction::Cancel);
  EXPECT_EQ(1u, travels().size()) << "nothing after the choice";
  EXPECT_EQ(0, h.messages.count("fixture-input"));
}

TEST_F(PortalTest, TheChoiceFollowsTheLockAsItIsThenAndCancelTellsThePlayer) {
  open(SEVEN);
  h.profile->unlockPortal("Shade Forest");
  frame();
  EXPECT_EQ("~???~", rows()[2]) << "the label keeps the lock of its making";
  press(GuiAction::Down, 2);
  press(GuiAction::Ok);
  EXPECT_EQ((std::vector<std::string>{"{level='level-of-Shade Forest',name='Shade Forest'}"}), travels());

  open(SEVEN);
  press(GuiAction::Cancel);
  EXPECT_TRUE(picker->isDisposed());
  EXPECT_EQ(1, h.audio.count(21));
  ASSERT_EQ(1, h.messages.count("fixture-input"));
  EXPECT_EQ("{fields=false,name='cancel'}", Tests::Describe(h.messages.named("fixture-input")[0]));
  // The one message is from the picker before; cancelling added none.
  EXPECT_EQ(1u, travels().size());
}

}  // namespace
}  // namespace Velkor::UI
