// The death screen, the credits and the statistics through the real renderer under Xvfb.
#include "frontend/collectorsection.h"
#include "frontend/creditssection.h"
#include "frontend/frontendfixture.h"
#include "frontend/frontendkeys.h"
#include "game/gameoverstage.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "worlddata/mapreader.h"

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

TEST_F(EndScreensSmokeTest, ACreditsSectionAndTheLogo) {
  TextSection section(&context, "Duskspire", {i18n->t("main-menu.credits.by-quorv")});
  const std::vector<Rgb> dark = show([&] { section.render(FRAME, 0.0f); }, 1, -8.0f, -2.0f, 8.0f, 2.0f);
  EXPECT_EQ(0, Matching(dark, {WHITE})) << "black at fade 0";
  const std::vector<Rgb> lit = show([&] { section.render(FRAME, 1.0f); }, 1, -8.0f, -2.0f, 8.0f, 2.0f);
  EXPECT_GT(Matching(lit, {WHITE}), 300) << "the heading and its line";

  LogoSection logo(&context, Keys::StartMenu::DUSKSPIRE_LOGO, -7.0f, 4.0f);
  const std::vector<Rgb> picture = show([&] { logo.render(FRAME, 1.0f); }, 1, -7.0f, 2.0f, 7.0f, 4.0f);
  EXPECT_GT(Matching(picture, FrameColours(Keys::StartMenu::DUSKSPIRE_LOGO, 0)), 500) << "the game's logo";
}

TEST_F(EndScreensSmokeTest, TheStatisticsIcons) {
  CreditsStats stats(nullptr);
  stats.bulletUpgrades = 3;
  CollectorSection section(&context, stats);
  const std::vector<Rgb> shown = show([&] { section.render(FRAME, 1.0f); }, 9 * 60);
  const std::vector<std::string> icons = {
      "RESOURCES\\INVENTORIAL\\BOOK-32X32",      "RESOURCES\\INVENTORIAL\\BOTTLE_32X32",
      "RESOURCES\\INVENTORIAL\\AUG_32X32",       "RESOURCES\\INVENTORIAL\\MAP_PIECE_32X32",
      "RESOURCES\\INVENTORIAL\\UPGRADE_ARROW",   "RESOURCES\\INVENTORIAL\\OUROBOROS_32X32",
      "RESOURCES\\INVENTORIAL\\HEART_UP32X32",   "RESOURCES\\INVENTORIAL\\UPGRADE_BULLET"};
  std::vector<std::vector<Rgb>> colours;
  for (const std::string& icon : icons) colours.push_back(FrameColours(icon, 0));
  for (size_t i = 0; i < icons.size(); ++i) {
    // Only the colours no other icon has: each icon must show itself.
    std::vector<Rgb> own;
    for (const Rgb& c : colours[i]) {
      bool shared = false;
      for (size_t j = 0; j < icons.size(); ++j)
        if (j != i && std::find(colours[j].begin(), colours[j].end(), c) != colours[j].end()) shared = true;
      if (!shared) own.push_back(c);
    }
    EXPECT_GT(Matching(shown, own), 300) << icons[i];
  }
}

} // namespace
} // namespace Velkor::Tests
