// The front-end screens from the sample content through the real renderer under Xvfb.
#include "core/events.h"
#include "frontend/frontendfixture.h"
#include "resources/frontendkeys.h"
#include "frontend/logodisplay.h"
#include "frontend/profilescreen.h"
#include "frontend/startscreenarea.h"
#include "profile/profileapi.h"

namespace Velkor::Tests {
namespace {

constexpr Rgb FIGURE{236, 40, 172};  // the player sheets' marker colour
constexpr Rgb HEART{214, 38, 58};

class FrontEndSmokeTest : public FrontEndGlTest {
protected:
  using FrontEndGlTest::show;
  // Advances n frames of 1/8 s and reads the last one back.
  std::vector<Rgb> show(Area& area, int n, float x0 = -12.0f, float y0 = -7.0f, float x1 = 12.0f, float y1 = 7.0f) {
    // The lambda is no Area, so this call picks the base overload; without the using-declaration
    // above, that overload would be hidden.
    return show(
        [&] {
          area.advance(0.125);
          area.render();
        },
        n, x0, y0, x1, y1);
  }
};

TEST_F(FrontEndSmokeTest, TheSplashAtItsHoldAndTheTitleAfterItsFadeIn) {
  LogoDisplay splash(&context);
  const std::vector<Rgb> logo = FrameColours(Keys::SplashScreen::QUORV_LOGO, 0);
  // Twenty frames of 1/8 s are 2.5 s: past the 1.5 s of brightening and still within the 2 s hold.
  EXPECT_GT(Matching(show(splash, 20, -5.0f, -1.0f, 5.0f, 1.0f), logo), 100) << "the maker's logo at full colour";

  StartScreen::StartScreenArea title(&context, false);
  const std::vector<Rgb> walls = FrameColours(Keys::StartMenu::WALLS, 0);
  // One frame is 0.125 s into a fade of 2.5 s.
  const std::vector<Rgb> blackWalls = show(title, 1, -12.0f, -7.0f, -8.0f, 7.0f);
  EXPECT_EQ(0, Matching(blackWalls, {{98, 80, 80}})) << "the walls start black";
  // With the frame above this makes 21 frames, 2.625 s, so the fade-in has ended.
  const std::vector<Rgb> lit = show(title, 20, -12.0f, -7.0f, -8.0f, 7.0f);
  EXPECT_GT(Matching(lit, walls), static_cast<int>(lit.size() / 2)) << "the torch-lit walls";
}

TEST_F(FrontEndSmokeTest, AnOccupiedCardShowsTheFigureAndNameEntryItsGrid) {
  ASSERT_TRUE(ProfileApi::CreateProfile(ProfileNumber::One, "AB"));
  ProfileScreen::ProfileArea area(&context);
  const std::vector<Rgb> card = show(area, 8);
  EXPECT_GT(Matching(card, {FIGURE}), 50) << "the figure in its armour";
  EXPECT_GT(Matching(show(area, 1, -8.0f, -5.5f, -2.0f, -3.0f), {HEART}), 20) << "the hearts";

  // Moves to slot 1, which is empty, so Ok opens name entry; the 8 frames after it are 1 s, longer
  // than the 0.6 s roll.
  area.guiActionKeyPressed(GuiAction::Right);
  show(area, 8);
  area.guiActionKeyPressed(GuiAction::Ok);
  int white = 0;
  // The condition adds 1 for a pixel with all three channels above 200, whatever its exact shade.
  for (const Rgb& p : show(area, 8, -8.0f, -3.0f, 8.0f, 2.0f)) white += p[0] > 200 && p[1] > 200 && p[2] > 200;
  EXPECT_GT(white, 200) << "the letters of the name grid";
}

TEST_F(FrontEndSmokeTest, TheCurtainIsClosedWhenAnOccupiedSlotsGameIsAskedFor) {
  ASSERT_TRUE(ProfileApi::CreateProfile(ProfileNumber::One, "AB"));
  Recorder<Velkor::Event::StartGame> start(&events);
  ProfileScreen::ProfileArea area(&context);
  ASSERT_GT(Matching(show(area, 8), {FIGURE}), 50);
  area.guiActionKeyPressed(GuiAction::Ok);
  // Stops at the frame that publishes the event, so that frame stays in the offscreen image; the
  // cap of 100 ends the loop if the event does not come.
  for (int frame = 0; frame < 100 && start.received.empty(); ++frame) {
    renderer->begin();
    area.advance(0.125);
    area.render();
    renderer->end();
  }
  ASSERT_EQ(start.received.size(), 1u);
  // Zero frames: reads the image of the publishing frame without advancing the area past it.
  const std::vector<Rgb> last = show(area, 0);
  const int black = Matching(last, {{0, 0, 0}});
  EXPECT_EQ(black, static_cast<int>(last.size())) << "nothing of the screen shows at the game's start";
}

} // namespace
} // namespace Velkor::Tests
