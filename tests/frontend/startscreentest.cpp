// The splash logo and the title on the sample content, headless.
#include "core/events.h"
#include "frontend/frontendevents.h"
#include "frontend/frontendfixture.h"
#include "resources/frontendkeys.h"
#include "frontend/logodisplay.h"
#include "frontend/startscreenarea.h"
#include "render/surface.h"

#include <gtest/gtest.h>

namespace Velkor::Tests {
namespace {

using StartScreen::StartScreenArea;
using Title = StartScreen::State;

class SplashTest : public FrontEndTest {};
class TitleTest : public FrontEndTest {};

TEST_F(SplashTest, FadesInHoldsAndFadesOutThenAsksForTheTitleOnce) {
  Recorder<Event::IntroMovieDone> done(&events);
  LogoDisplay splash(&context);
  EXPECT_EQ(0, sounds.count(49)) << "the sound waits for the first advance";
  // If this key counted as a skip, the contrasts below would fall much earlier than the frames
  // expected.
  press(splash, GuiAction::Ok);  // nothing on screen yet: nothing to skip
  const Surface* logo = splash.makerLogo().surface();
  std::vector<float> contrasts;
  for (int frame = 0; frame < 60 && done.received.empty(); ++frame) {
    frames(splash, 1);
    // Index k holds the contrast after frame k + 1: contrasts[11] is frame 12, where the
    // brightening ends, and contrasts[40] is frame 41, where the logo is dark.
    contrasts.push_back(logo->contrast);
    // Up and Right must not skip. They are pressed in each frame, so a skip by either would shift
    // the frame counts below.
    press(splash, GuiAction::Up);
    press(splash, GuiAction::Right);
  }
  EXPECT_EQ(1, sounds.count(49));
  ASSERT_EQ(1u, done.received.size());
  EXPECT_FALSE(done.received[0].showIntro);
  // Frames of 1/8 s: 12 frames (1.5 s) brighten, the hold runs its 2 s to frame 29, and 12
  // frames (1.5 s) darken; a countdown ends on the first frame past its time.
  EXPECT_LT(contrasts[10], 1.0f);
  EXPECT_FLOAT_EQ(1.0f, contrasts[11]);
  EXPECT_FLOAT_EQ(1.0f, contrasts[28]);
  EXPECT_LT(contrasts[29], 1.0f);
  EXPECT_GT(contrasts[39], 0.0f);
  EXPECT_FLOAT_EQ(0.0f, contrasts[40]);
  EXPECT_EQ(42u, contrasts.size()) << "ended in frame 41, asked in 42";
  frames(splash, 1);
  EXPECT_EQ(2u, done.received.size()) << "every further advance asks again; the stage swaps at once";
}

TEST_F(SplashTest, ASkipFadesOutFromTheContrastReachedAndAHeldLogoEndsAtOnce) {
  LogoDisplay splash(&context);
  const Surface* logo = splash.makerLogo().surface();
  std::vector<float> rising;
  for (int i = 0; i < 4; ++i) {
    frames(splash, 1);
    rising.push_back(logo->contrast);
  }
  // Skips after 4 frames, 0.5 s into the brightening, with the contrast at rising[3].
  press(splash, GuiAction::Start);
  press(splash, GuiAction::Start);  // a second skip changes nothing
  // Darkening mirrors the brightening, frame for frame, from where it had got to.
  for (int i = 2; i >= 0; --i) {
    frames(splash, 1);
    EXPECT_NEAR(rising[i], logo->contrast, 1e-5f) << i;
    EXPECT_EQ(2, splash.makerLogo().phase());
  }
  frames(splash, 1);
  EXPECT_TRUE(splash.makerLogo().done());

  LogoDisplay held(&context);
  // 20 frames are 2.5 s, inside the hold, which is phase 1.
  frames(held, 20);
  ASSERT_EQ(1, held.makerLogo().phase());
  held.guiActionKeyPressed(GuiAction::None);  // an unbound key skips too
  // One frame is enough: a skip during the hold cuts to black and plays no fade-out.
  frames(held, 1);
  EXPECT_TRUE(held.makerLogo().done());
  EXPECT_FLOAT_EQ(0.0f, held.makerLogo().surface()->contrast);
}

TEST_F(TitleTest, FadesInWithItsMusicAndStartLeadsToTheSlotsAfterTheBlinkingFade) {
  Recorder<Event::SelectProfile> select(&events);
  StartScreenArea title(&context, false);
  ASSERT_EQ(1u, sounds.music.size()) << "the music starts in the constructor";
  EXPECT_EQ(18, sounds.music[0].type);
  EXPECT_FLOAT_EQ(0.0f, title.data().logo->contrast);
  press(title, GuiAction::Ok);  // fades cannot be skipped
  // 19 frames are 2.375 s, just short of the fade's 2.5 s. Had the Ok above skipped anything, the
  // menu would already be up.
  frames(title, 19);
  EXPECT_EQ(Title::StartMenuFadeIn, title.state());
  frames(title, 1);  // 2.5 s
  ASSERT_EQ(Title::StartMenu, title.state());
  EXPECT_FLOAT_EQ(1.0f, title.data().logo->contrast);
  EXPECT_FLOAT_EQ(1.0f, title.data().background->contrast);
  target.clear();
  frames(title, 1);
  EXPECT_TRUE(drew(shown("main-menu.start")));
  EXPECT_TRUE(drew(shown("main-menu.exit")));
  EXPECT_TRUE(drew("VERSION 1.3.27"));

  sounds.clear();
  press(title, GuiAction::Up);
  EXPECT_EQ(1, sounds.count(34)) << "row 0 is the top";
  press(title, GuiAction::Ok);
  EXPECT_EQ(Title::StartMenuFadeout, title.state());
  EXPECT_EQ(1, sounds.count(16));
  // Start is the choice that stops the music; the options leave it playing.
  EXPECT_EQ(1, MusicStops(sounds));
  bool blinked = false;
  for (int frame = 1; frame <= 20; ++frame) {
    frames(title, 1);
    // Looked at in each frame and remembered, since the row is hidden in some frames and visible
    // in others.
    blinked = blinked || !title.data().menuTexts[0]->style().visible;
    EXPECT_EQ(0u, select.received.size()) << frame;
  }
  EXPECT_TRUE(blinked);
  // Twenty frames are exactly 2.5 s and do not end the fade-out, while the fade-in does end on its
  // twentieth.
  frames(title, 1);  // the first frame past 2.5 s
  EXPECT_EQ(1u, select.received.size());
  // Unlike the splash, the title asks once, however many frames follow.
  frames(title, 10);
  EXPECT_EQ(1u, select.received.size());
}

TEST_F(TitleTest, OptionsAndBackKeepTheRowAndExitAsksToQuitAfterTheFade) {
  Recorder<Event::ExitGame> exit(&events);
  StartScreenArea title(&context, false);
  frames(title, 20);
  title.guiActionKeyRepeated(GuiAction::Down);  // a held key moves like presses
  ASSERT_EQ(1, title.selectedRow());
  press(title, GuiAction::Ok);
  EXPECT_EQ(Title::LogoFadeout, title.state());
  EXPECT_EQ(0, MusicStops(sounds)) << "the music goes on into the options";
  // The logo's fade-out is also 2.5 s and ends on frame 21.
  frames(title, 21);
  ASSERT_EQ(Title::OptionsState, title.state());
  target.clear();
  frames(title, 1);
  EXPECT_FALSE(texts().empty()) << "the options menu";
  // The walls stay behind the options while the logo is gone.
  EXPECT_FALSE(target.of(Keys::StartMenu::WALLS).empty());
  EXPECT_TRUE(target.of(Keys::StartMenu::DUSKSPIRE_LOGO).empty());
  press(title, GuiAction::Cancel);
  EXPECT_EQ(Title::LogoFadeIn, title.state());
  // The chosen row must be visible again on the way back, however the fade-out left it.
  EXPECT_TRUE(title.data().menuTexts[1]->style().visible);
  frames(title, 20);
  ASSERT_EQ(Title::StartMenu, title.state());
  EXPECT_EQ(1, title.selectedRow());

  // Another language rewrites the rows in place.
  target.clear();
  frames(title, 1);
  const auto before = run(shown("main-menu.options"));
  i18n->lang("sv-se");
  // Published after the language is set, so that what handles the event looks up the new texts.
  events.publish(Event::LanguageChanged{});
  target.clear();
  frames(title, 1);
  const auto after = run(shown("main-menu.options"));
  EXPECT_EQ(Shown("Inställningar"), after.text);
  // The same height in both languages shows that the row was rewritten where it stood.
  EXPECT_FLOAT_EQ(before.y, after.y);

  // Two held-key moves go from row 1 to row 3, the last, so the press after them is refused.
  title.guiActionKeyRepeated(GuiAction::Down);
  title.guiActionKeyRepeated(GuiAction::Down);
  sounds.clear();
  press(title, GuiAction::Down);
  EXPECT_EQ(1, sounds.count(34)) << "row 3 is the bottom";
  press(title, GuiAction::Ok);
  // Leaving waits for the same fade: nothing is asked after 20 frames, and the exit comes with the
  // next.
  frames(title, 20);
  EXPECT_TRUE(exit.received.empty());
  frames(title, 1);
  EXPECT_EQ(1u, exit.received.size());
}

TEST_F(TitleTest, TheNoticeGivesWayToTheMenuOnAnyActionOrAfterSixSeconds) {
  StartScreenArea pressed(&context, true);
  // With the notice first, the constructor starts no music, unlike the plain title.
  EXPECT_TRUE(sounds.music.empty());
  frames(pressed, 2);
  pressed.guiActionKeyPressed(GuiAction::Cancel);
  EXPECT_EQ(Title::StartMenuFadeIn, pressed.state());

  StartScreenArea waited(&context, true);
  // 48 frames are exactly 6 s and the notice still stands; the 49th is the first past it.
  frames(waited, 48);
  EXPECT_EQ(Title::IntroText, waited.state());
  frames(waited, 1);
  EXPECT_EQ(Title::StartMenuFadeIn, waited.state());
}

} // namespace
} // namespace Velkor::Tests
