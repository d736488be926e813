// Each screen of the HUD and the reading pop-ups drawn by the real renderer under Xvfb
// from the sample content, read back where its pictures and texts belong.
#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/language.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/camera.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/glfixture.h"
#include "support/readback.h"
#include "support/textfixture.h"
#include "ui/dialogue/dialog.h"
#include "ui/dialogue/letter.h"
#include "ui/dialogue/sign.h"
#include "ui/dialogue/smallletter.h"
#include "ui/hud/hudguielement.h"
#include "ui/hud/itembanner.h"
#include "ui/hud/namebanner.h"
#include "ui/playeradapter.h"
#include "resources/screenkeys.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace Velkor::UI {
namespace {

using Tests::Near;
using Tests::Pixels;
using Tests::Rgb;

// The colour each frame starts from; a pixel still red counts as not drawn on.
const Rgb RED{255, 0, 0};

class ScreenSmokeTest : public Tests::SamplePlayerGlTest {
protected:
  // Whether a pixel of the grid rectangle has the colour.
  static bool Shows(const Rgb& colour, float x0, float y0, float x1, float y1) {
    for (const Rgb& p : Pixels(x0, y0, x1, y1))
      if (Near(colour, p)) return true;
    return false;
  }

  // Whether a pixel of the rectangle is one of the picture's colours (frame of a sheet).
  static bool ShowsPicture(const std::string& name, int frame, float x0, float y0, float x1, float y1) {
    // One matching pixel is enough, so the rectangle must lie where no other picture could supply
    // the colour. Reds of the picture do not count, as they cannot be told from the background.
    const std::vector<Rgb> colours = Tests::FrameColours(name, frame);
    for (const Rgb& p : Pixels(x0, y0, x1, y1))
      for (const Rgb& c : colours)
        if (Near(c, p) && !Near(RED, p)) return true;
    return false;
  }

  // Gives the first frame of the named track, or -1 if the sheet has none of that name; a sheet
  // missing from the index throws.
  static int Frame(const std::string& sheet, const std::string& track, const ResourceIndex& index) {
    for (const Track& t : index.at(sheet).trackCollection.tracks)
      if (t.name == track) return t.start;
    return -1;
  }

};

TEST_F(ScreenSmokeTest, TheHudDrawsItsHeartsAndCoinFromTheSampleIcons) {
  profile->data().maxHitpoints = 6;
  profile->data().gold = 12345;
  Camera camera;
  Player player(&context, profile.get(), &camera, nullptr);
  player.heal(6);
  player.hit(1.0f, 1);  // two and a half hearts
  // The HUD reads the player through the adapter, so both must outlive it; the order of
  // declaration sees to that.
  UI::PlayerAdapter seen(&player);
  HudGuiElement hud(&context, &seen);
  frameOverRed([&] { hud.update(0.0); });
  const int full = Frame(Keys::Hud::HUD_ELEMS, "heart_0", context.resources);
  const int half = Frame(Keys::Hud::HUD_ELEMS, "heart_1", context.resources);
  const int coin = Frame(Keys::Hud::HUD_ELEMS, "coin", context.resources);
  // A heart is two hit points: 6 - 1 = 5 fills two hearts and half of the third. Hearts stand 0.75
  // apart, so the third is centred at -12 + 2 * 0.75 = -10.5.
  EXPECT_TRUE(ShowsPicture(Keys::Hud::HUD_ELEMS, full, -12.3f, 6.7f, -11.7f, 7.3f)) << "first heart";
  EXPECT_TRUE(ShowsPicture(Keys::Hud::HUD_ELEMS, half, -10.8f, 6.7f, -10.2f, 7.3f)) << "the half heart third";
  EXPECT_TRUE(ShowsPicture(Keys::Hud::HUD_ELEMS, coin, 8.9f, 6.7f, 9.4f, 7.3f)) << "coin at 9.15";
  int lit = 0;
  // Counts near-white pixels, the colour of the text; the red background fails on green and blue.
  for (const Rgb& p : Pixels(10.0f, 6.5f, 12.0f, 7.0f)) lit += p[0] > 200 && p[1] > 200 && p[2] > 200;
  EXPECT_GT(lit, 0) << "the gold amount";
  // Framebuffer 0 is the default one; it is bound again so that the test's own does not stay the
  // target of later GL calls.
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(ScreenSmokeTest, TheAreaNameShowsInTheMiddleOnceFadedIn) {
  // Its fade's callbacks hold its address: a moved copy would fade the old one.
  EXPECT_FALSE(std::is_move_constructible_v<NameBanner>);
  EXPECT_FALSE(std::is_move_assignable_v<NameBanner>);
  NameBanner banner(&context, "area.duskspire");
  // Twelve steps of 0.11 s make 1.32 s, enough for the fade to lift the text above the 200 that
  // counts as lit.
  for (int i = 0; i < 12; ++i) frameOverRed([&] { banner.render(0.11); });
  // Text is expected in two rows, centred at y 0 and -1, and each must have lit pixels.
  for (float row : {0.0f, -1.0f}) {
    int lit = 0;
    for (const Rgb& p : Pixels(-3.0f, row - 0.3f, 3.0f, row + 0.3f)) lit += p[0] > 200 && p[1] > 200 && p[2] > 200;
    EXPECT_GT(lit, 0) << row;
  }
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(ScreenSmokeTest, TheItemBannerFramesItsPictureAndTitle) {
  const std::string icon = Keys::Hud::HUD_ELEMS;
  ItemBanner banner(&context, "A NEW HEART", "Your life grows", icon, "heart_0", profile.get());
  // The first frame lets 1.1 s pass; the second draws the state reached, with no time added.
  frameOverRed([&] { banner.update(1.1); });
  frameOverRed([&] { banner.update(0.0); });
  // The frame's top edge from x -9 to 9 at y 3.5; a black inside; the heart above the middle.
  EXPECT_TRUE(ShowsPicture(BORDER, 1, -2.0f, 3.3f, 2.0f, 3.7f)) << "frame";
  EXPECT_TRUE(Shows({0, 0, 0}, -8.0f, -2.0f, -7.0f, -1.0f)) << "interior";
  // The frame begins at x -9, so left of -10 the red must be untouched.
  EXPECT_TRUE(Shows(RED, -10.5f, 0.0f, -10.0f, 1.0f)) << "outside";
  EXPECT_TRUE(ShowsPicture(icon, Frame(icon, "heart_0", context.resources), -0.5f, 0.8f, 0.5f, 1.8f)) << "icon";
  int lit = 0;
  for (const Rgb& p : Pixels(-3.0f, 2.3f, 3.0f, 2.8f)) lit += p[0] > 200 && p[1] > 200 && p[2] > 200;
  EXPECT_GT(lit, 0) << "title";
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(ScreenSmokeTest, TheDialogueShowsPortraitNameAndTypedLine) {
  std::unordered_map<std::string, IO::ActorDetails> actors;
  actors["KEEPER"].layers = {"RESOURCES\\PORTRAITS\\KEEPER-FIGURE"};
  actors["KEEPER"].r = 0.0f;  // a cyan line
  // The -1 is what a script's line without a stagger carries; 2 s must be enough to type some of
  // the text.
  Dialog dialog(&context, actors, {IO::DialogPiece("KEEPER", {"Welcome to the spire"}, -1.0)});
  frameOverRed([&] { dialog.update(2.0); });
  frameOverRed([&] { dialog.update(0.0); });
  EXPECT_TRUE(ShowsPicture(BORDER, 1, -2.0f, 2.8f, 2.0f, 3.2f)) << "frame";
  EXPECT_TRUE(ShowsPicture("RESOURCES\\PORTRAITS\\KEEPER-FIGURE", 0, -8.5f, 0.0f, -6.5f, 2.0f)) << "portrait";
  int cyan = 0;
  // Low red with high green and blue separates the line from white text and from the red
  // background.
  for (const Rgb& p : Pixels(-5.0f, 0.5f, 2.0f, 1.0f)) cyan += p[0] < 60 && p[1] > 200 && p[2] > 200;
  EXPECT_GT(cyan, 0) << "the line in the speaker's colour";
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(ScreenSmokeTest, SignLetterAndNoteShowTheirBoardsAndTexts) {
  const struct {
    // A function rather than a finished pop-up, so that each one is made in its own pass and gone
    // before the next.
    std::function<std::unique_ptr<DisposableElement>()> make;
    std::string board;
    float boardX, boardY;  // a point inside the picture's rim
    Rgb ink;
    float textY;
  } cases[] = {
      {[&] { return std::make_unique<Sign>(&context, "North to the spire"); }, Keys::Dialogue::WOODEN_SIGN, -5.5f,
       -3.0f, {248, 216, 120}, 1.6f},
      {[&] { return std::make_unique<Letter>(&context, "Dear friend", "Body", "Yours"); }, Keys::Dialogue::LETTER_POPUP,
       -9.0f, -5.0f, {70, 70, 70}, 4.25f},
      {[&] { return std::make_unique<SmallLetter>(&context, "Back soon"); }, Keys::Dialogue::LETTER_POPUP_SMALL, -5.5f,
       -3.0f, {70, 70, 70}, 0.5f},
  };
  for (const auto& c : cases) {
    std::unique_ptr<DisposableElement> popup = c.make();
    // One frame with no time passed is enough: the pop-ups must show board, text and help line
    // from the start.
    frameOverRed([&] { popup->update(0.0); });
    EXPECT_TRUE(ShowsPicture(c.board, 0, c.boardX, c.boardY, c.boardX + 0.5f, c.boardY + 0.5f)) << c.board;
    EXPECT_TRUE(Shows(c.ink, -3.0f, c.textY - 0.3f, 3.0f, c.textY + 0.3f)) << c.board;
    int lit = 0;
    // The help line runs along the bottom, in the right half around y -7.
    for (const Rgb& p : Pixels(0.0f, -7.3f, 12.0f, -6.7f)) lit += p[0] > 200 && p[1] > 200 && p[2] > 200;
    EXPECT_GT(lit, 0) << "help line of " << c.board;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  }
}

} // namespace
} // namespace Velkor::UI
