// The trading and travel screens drawn from the sample content through the real renderer
// under Xvfb: frames, portraits, coins, icons and arrows where the screens put them.
#include "core/eventaggregator.h"
#include "core/utf8.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/camera.h"
#include "scripting/scriptenvironment.h"
#include "support/glfixture.h"
#include "support/tempdir.h"
#include "ui/dialogue/banksubui.h"
#include "ui/dialogue/healer.h"
#include "ui/dialogue/portalguielement.h"
#include "ui/messagepump.h"
#include "ui/playeradapter.h"
#include "resources/screenkeys.h"
#include "worlddata/mapreader.h"

#include <epoxy/gl.h>

#include <functional>
#include <memory>

namespace Velkor::UI {
namespace {

using Tests::Near;
using Tests::Pixels;
using Tests::Rgb;

// The ground colours of the sample's healer and merchant portraits.
const Rgb HEALER_GROUND{30, 44, 40};
// Searched for in a strip along the portrait's left side, once to find the merchant and once to
// see that the greeting has gone.
const Rgb MERCHANT_GROUND{44, 34, 30};
const Rgb BLACK{0, 0, 0};

// Goods made of constant functions, so nothing changes between frames. The look is the title as
// well as the icon's name, with "_na" added for the greyed twin. With the 300 gold of SetUp the
// heart at 10 can be bought and the bottle at 99999 cannot, although both are available.
const std::string VENDOR = R"(
local function always(value) return function() return value end end
local function good(look, price)
  return {title = always(look), description = always("A " .. look), price = always(price),
          available = always(true), icon = always(look), icon_na = always(look .. "_na"), consume = always(nil)}
end
function main()
  ui:shop({{name = "Merchant", portrait = "RESOURCES\\PORTRAITS\\MERCHANT"}},
          {{actor = "Merchant", lines = {"Welcome"}}}, {good("heart", 10), good("bottle", 99999)})
end
)";

// Owns a real profile, player and pump on top of the base's renderer. The player takes plain
// pointers to the profile, camera and pump, and the script takes plain pointers to the player,
// profile and pump, so they are made in that order and released in reverse.
class TradeSmokeTest : public Tests::SampleGlTest {
protected:
  void SetUp() override {
    Tests::SampleGlTest::SetUp();
    // A fatal failure or a skip in the base's SetUp returns from that function only, so it has to
    // be asked for here before the renderer and context are used.
    if (HasFatalFailure() || IsSkipped()) return;
    context.events = &events;
    // Set before the profile is made, so that its files go to the temporary directory.
    ProfileApi::UsePath(Utf8::ToWide(saves.path()));
    ProfileApi::UseConfiguration("data/config.json");
    profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    profile->increaseGold(300);
    player = std::make_unique<Player>(&context, profile.get(), &camera, &pump);
  }
  // Runs after a skipped SetUp too; the queue is then empty and resetting the null pointers does
  // nothing.
  void TearDown() override {
    while (!pump.elements.empty()) pump.elements.pop();
    // The screens are gone by now, so the script's functions have no users left, and the player
    // and profile it points to still exist.
    script.reset();
    player.reset();
    profile.reset();
    ProfileApi::ClearConfiguration();
    Tests::SampleGlTest::TearDown();
  }

  // Draws one frame and leaves the image bound for reading.
  void drawFrame(const std::function<void()>& draw) {
    // The drawing has to happen between begin and end to land in the offscreen image that Pixels
    // reads afterwards.
    renderer->begin();
    draw();
    renderer->end();
    renderer->bindOffscreenImageForReading();
  }
  void openVendor() {
    // The script's main queues the vendor while the environment is being built. On a second call
    // the new environment is complete before the assignment drops the old one, so the old vendor
    // should be closed first.
    script = std::make_unique<ScriptEnvironment>(VENDOR, "test.level", nullptr, ScriptEnvironment::TEXT, player.get(),
                                                 &events, profile.get(), nullptr, nullptr, &pump, nullptr, i18n.get(),
                                                 nullptr, ProfileConst::QUEST_FILE);
  }
  static int count(const Rgb& colour, float x0, float y0, float x1, float y1) {
    // Near gives a bool, which adds 1 for a match and 0 otherwise. The rectangle is in grid cells,
    // with y growing upwards.
    int n = 0;
    for (const Rgb& p : Pixels(x0, y0, x1, y1)) n += Near(colour, p);
    return n;
  }
  // Pixels of the rectangle in any of the colours.
  static int count(const std::vector<Rgb>& colours, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (const Rgb& p : Pixels(x0, y0, x1, y1))
      for (const Rgb& colour : colours)
        if (Near(colour, p)) {
          // A pixel near several of the colours still counts once, which keeps the result within
          // the number of pixels.
          ++n;
          break;
        }
    return n;
  }
  static int lit(float x0, float y0, float x1, float y1) {
    // Anything not near black counts as lit, so this works only where the ground behind the
    // picture is black.
    return static_cast<int>(Pixels(x0, y0, x1, y1).size()) - count(BLACK, x0, y0, x1, y1);
  }
  // Every pixel of the edge tile centred on (x, y) is one of the border's edge colours.
  static bool edge(float x, float y) {
    // Frame 1 of the border sheet is the edge piece. The sample reaches 0.4 of a cell each way
    // instead of 0.5, which keeps the neighbouring tiles' pixels out.
    const std::vector<Rgb> colours = Tests::FrameColours(BORDER, 1);
    for (const Rgb& p : Pixels(x - 0.4f, y - 0.4f, x + 0.4f, y + 0.4f)) {
      bool known = false;
      for (const Rgb& colour : colours) known = known || Near(colour, p);
      if (!known) return false;
    }
    return true;
  }

  Tests::TempDir saves;
  EventAggregator events;
  Camera camera;
  MessagePump pump{&context};
  std::unique_ptr<Profile> profile;
  std::unique_ptr<Player> player;
  std::unique_ptr<ScriptEnvironment> script;
};

TEST_F(TradeSmokeTest, ThePickerFramesItsRowsAndGreysALockedOne) {
  // Unlocked before the picker is built; of the two destinations this one is then open and Shade
  // Forest stays locked.
  profile->unlockPortal("duskspire");
  UI::PlayerAdapter seen(player.get());
  PortalGuiElement picker(&context, &seen,
                          {PortalGuiData("duskspire", "a.level"), PortalGuiData("Shade Forest", "b.level")});
  drawFrame([&] { picker.update(0.0); });
  EXPECT_TRUE(edge(0.0f, 6.0f)) << "the top edge of a window 12 cells high from y 6";
  EXPECT_GT(lit(-6.0f, 4.2f, 6.0f, 4.8f), 0) << "the title";
  // The rows lie 1.5 cells apart, at about y 2.25 and 0.75, and each band reaches 0.3 above and
  // below its row.
  EXPECT_GT(count({255, 255, 255}, -6.0f, 1.95f, 7.0f, 2.55f), 0) << "the open row, white";
  EXPECT_GT(count({188, 188, 188}, -6.0f, 0.45f, 7.0f, 1.05f), 0) << "the locked row, grey";
  // The counterpart of the check above: without it a picker that greyed both rows could pass.
  EXPECT_EQ(0, count({188, 188, 188}, -6.0f, 1.95f, 7.0f, 2.55f));
  EXPECT_GT(lit(-5.3f, 2.1f, -4.7f, 2.6f), 0) << "the scroll bar's top";
  // Undoes the binding that drawFrame leaves for reading, so it does not outlast the test.
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(TradeSmokeTest, TheHealerShowsBothPortraitsAndTheCoins) {
  std::unordered_map<std::string, IO::ActorDetails> actors;
  // The key must match the actor named by the DialogPiece below, since that name is what ties the
  // line to a portrait.
  actors["Healer"].layers = {"RESOURCES\\PORTRAITS\\HEALER"};
  UI::PlayerAdapter seen(player.get());
  Healer healer(&context, &seen, actors, {IO::DialogPiece("Healer", {"Rest", "Poor", "Whole"}, -1.0)}, 5);
  drawFrame([&] { healer.update(0.0); });
  EXPECT_TRUE(edge(0.0f, 4.0f)) << "the top edge of a window from y 4";
  EXPECT_GT(count(HEALER_GROUND, -8.95f, 0.2f, -8.55f, 1.9f), 0) << "the healer's portrait, top-left (-9, 4)";
  EXPECT_GT(lit(-8.9f, -5.4f, -5.1f, -1.1f), 0) << "the player's portrait, top-left (-9, -1)";
  // The menu rows are one cell apart, at y -2, -3 and -4, and each sample is 0.4 of a cell around
  // x 3. The last, beside leave, has to be wholly black.
  EXPECT_GT(lit(2.6f, -2.4f, 3.4f, -1.6f), 0) << "the boost's coin";
  EXPECT_GT(lit(2.6f, -3.4f, 3.4f, -2.6f), 0) << "the heal's coin";
  EXPECT_EQ(0, lit(2.6f, -4.4f, 3.4f, -3.6f)) << "no coin beside leave";
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(TradeSmokeTest, TheVendorsGreetingGridAndBankLieWhereTheyShould) {
  openVendor();
  drawFrame([&] { pump.update(2.0); });
  EXPECT_TRUE(edge(0.0f, 5.0f)) << "the greeting's window from y 5";
  EXPECT_GT(count(MERCHANT_GROUND, -8.95f, 1.2f, -8.55f, 2.9f), 0) << "the merchant's portrait, top-left (-9, 5)";
  // The two counts are compared instead of asking for none at leave, so a few stray pixels of a
  // similar colour do not matter. The samples centre on y -0.2 for the first entry and -2.2 for
  // the last.
  const std::vector<Rgb> arrow = Tests::FrameColours(Keys::Gui::SELECT_ARROW, 0);
  EXPECT_GT(count(arrow, -6.0f, -0.6f, -5.2f, 0.2f), count(arrow, -6.0f, -2.6f, -5.2f, -1.8f))
      << "the arrow at the shop entry, not at leave";

  pump.guiActionKeyPressed(GuiAction::Ok);
  // The key press only asks for the grid; it takes the greeting's place in the frame drawn here.
  drawFrame([&] { pump.update(0.0); });
  EXPECT_TRUE(edge(0.0f, 3.0f)) << "the grid's window from y 3";
  EXPECT_EQ(0, count(MERCHANT_GROUND, -8.95f, 1.2f, -8.55f, 2.9f)) << "the greeting has gone";
  // Frame 0 of the icon sheet is the heart. Cells are 2 apart, with centres at x -9.5 and -7.5, so
  // finding these colours in the first and none in the second shows that each cell picks its own
  // frame.
  const std::vector<Rgb> heart = Tests::FrameColours(Keys::Gui::SHOP_ITEMS, 0);
  EXPECT_GT(count(heart, -9.9f, 1.1f, -9.1f, 1.9f), 0) << "the affordable heart in the first cell";
  EXPECT_EQ(0, count(heart, -7.9f, 1.1f, -7.1f, 1.9f));
  EXPECT_GT(lit(-7.9f, 1.1f, -7.1f, 1.9f), 0) << "the costly bottle, greyed, in the second";
  EXPECT_GT(lit(-9.9f, -0.2f, -9.1f, 0.3f), 0) << "a price below the first cell";

  pump.guiActionKeyPressed(GuiAction::Cancel);
  // Lets the pump drop the closed vendor before the next one is queued.
  drawFrame([&] { pump.update(0.0); });
  openVendor();
  // One step down from the shop entry is the bank. Nothing was bought above, so the 300 gold of
  // SetUp are still carried and the account is still empty.
  pump.guiActionKeyPressed(GuiAction::Down);
  pump.guiActionKeyPressed(GuiAction::Ok);
  drawFrame([&] { pump.update(0.0); });
  drawFrame([&] { pump.update(0.0); });
  EXPECT_TRUE(edge(0.0f, 3.0f)) << "the bank's window from y 3";
  EXPECT_GT(count(Tests::FrameColours(Keys::Hud::GOLD, 0), -3.15f, 1.6f, -2.35f, 2.4f), 0) << "the coin left of \"0 / 500\"";
  EXPECT_GT(lit(4.1f, -0.15f, 4.9f, 0.65f), 0) << "the right arrow: there is gold to deposit";
  EXPECT_EQ(0, lit(-4.4f, -0.15f, -3.6f, 0.65f)) << "no left arrow: the account is empty";
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

} // namespace
} // namespace Velkor::UI
