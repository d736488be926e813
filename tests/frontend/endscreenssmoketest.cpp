// The credits and the statistics through the real renderer under Xvfb.
#include "frontend/collectorsection.h"
#include "frontend/creditssection.h"
#include "frontend/frontendfixture.h"
#include "resources/frontendkeys.h"

#include <algorithm>

namespace Velkor::Tests {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr Rgb WHITE{255, 255, 255};

using EndScreensSmokeTest = FrontEndGlTest;

TEST_F(EndScreensSmokeTest, ACreditsSectionAndTheLogo) {
  TextSection section(&context, "Duskspire", {i18n->t("main-menu.credits.by-quorv")});
  // The same region is read at fade 0 and then at fade 1, so the white found the second time comes
  // from the text and not from the background.
  const std::vector<Rgb> dark = show([&] { section.render(FRAME, 0.0f); }, 1, -8.0f, -2.0f, 8.0f, 2.0f);
  EXPECT_EQ(0, Matching(dark, {WHITE})) << "black at fade 0";
  const std::vector<Rgb> lit = show([&] { section.render(FRAME, 1.0f); }, 1, -8.0f, -2.0f, 8.0f, 2.0f);
  EXPECT_GT(Matching(lit, {WHITE}), 300) << "the heading and its line";

  LogoSection logo(&context, Keys::StartMenu::DUSKSPIRE_LOGO, -7.0f, 4.0f);
  // The region starts at the corner given to the logo, (-7, 4), and takes in the two cells below
  // it.
  const std::vector<Rgb> picture = show([&] { logo.render(FRAME, 1.0f); }, 1, -7.0f, 2.0f, 7.0f, 4.0f);
  EXPECT_GT(Matching(picture, FrameColours(Keys::StartMenu::DUSKSPIRE_LOGO, 0)), 500) << "the game's logo";
}

TEST_F(EndScreensSmokeTest, TheStatisticsIcons) {
  CreditsStats stats(nullptr);
  // Above 0, so that the bullet icon is among those shown.
  stats.bulletUpgrades = 3;
  CollectorSection section(&context, stats);
  // The eighth counter comes into view at 7 s, so after 9 s all the icons are on screen in the
  // picture taken.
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
      // A colour found in two icons is dropped for both, since one could otherwise pass for the
      // other when that one is missing.
      for (size_t j = 0; j < icons.size(); ++j)
        if (j != i && std::find(colours[j].begin(), colours[j].end(), c) != colours[j].end()) shared = true;
      if (!shared) own.push_back(c);
    }
    // An icon left with no colour of its own has nothing to match, so it fails here instead of
    // passing unnoticed.
    EXPECT_GT(Matching(shown, own), 300) << icons[i];
  }
}

} // namespace
} // namespace Velkor::Tests
