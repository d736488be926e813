// The death screen through the real renderer under Xvfb.
#include "frontend/frontendfixture.h"
#include "game/gameoverstage.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "worlddata/mapreader.h"

#include <algorithm>

namespace Velkor::Tests {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb COIN_GOLD{242, 196, 60};

using EndScreensSmokeTest = FrontEndGlTest;

TEST_F(EndScreensSmokeTest, TheEquationBesideTheCoinThenBlackAtTheEndOfTheFade) {
  ASSERT_TRUE(ProfileApi::CreateProfile(ProfileNumber::One, "AB"));
  Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  profile.increaseGold(1234);
  // Built inside a frame, as the game builds it: its shader settings go to the scene program.
  renderer->begin();
  GameOverStage stage(&context, &profile);
  renderer->end();
  const auto frame = [&] {
    stage.advance(FRAME);
    stage.render();
  };
  const std::vector<Rgb> held = show(frame, 80, -7.0f, -1.0f, 7.0f, 1.0f);
  ASSERT_EQ(2, stage.state()) << "the equation is held";
  EXPECT_GT(Matching(held, {COIN_GOLD}), 50) << "the coin";
  EXPECT_GT(Matching(held, {WHITE}), 200) << "the equation's glyphs";

  int frames = 0;
  while (stage.state() != 7 && frames++ < 1000) show(frame, 1, 0.0f, 0.0f, 0.0f, 0.0f);
  const std::vector<Rgb> end = show(frame, 1);
  EXPECT_TRUE(std::all_of(end.begin(), end.end(), [](const Rgb& p) { return p[0] < 4 && p[1] < 4 && p[2] < 4; }))
      << "the whole picture faded to black";
}

} // namespace
} // namespace Velkor::Tests
