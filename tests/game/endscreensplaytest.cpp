// The death screen and the title's credits as a user meets them, in the test's own process:
// the game stepped a fixed time a frame, keys handed to the frame driver, screens told apart
// by colours only they show in read-back pictures.
#include "core/utf8.h"
#include "frontend/collectorsection.h"
#include "frontend/creditsarea.h"
#include "game/gamestate.h"
#include "game/startstage.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "samplecontent/creditscontent.h"
#include "support/display.h"
#include "support/gameharness.h"
#include "support/picturescan.h"
#include "support/tempdir.h"
#include "worlddata/mapreader.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace Velkor::Tests {
namespace {

// Frames a step is given: far more than any needs, so only a fault runs into them.
constexpr int START_FRAMES = 600;
constexpr int STEP_FRAMES = 900;

constexpr Rgb GLYPH = WHITE;

// The death screen: black but for the coin, the equation and the hint.
bool GameOverShown(const Picture& picture) {
  const size_t black = static_cast<size_t>(Black(picture));
  return !picture.pixels.empty() && Count(picture, COIN) > 20 && black > picture.pixels.size() * 8 / 10;
}

// The highest row of the selection brackets, or -1 when none show.
int BracketTop(const Picture& picture) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (Near(picture.at(x, y), BRACKET)) return y;
  return -1;
}

bool PlayerShown(const Picture& picture) { return Count(picture, PLAYER) >= 20; }

void CloseCleanly(GameHarness& game) {
  game.close();
  for (const std::string& line : game.errors()) ADD_FAILURE() << line;
}

class EndScreensPlayTest : public ::testing::Test {
protected:
  void SetUp() override { DUSK_REQUIRE_DISPLAY(); }

  // Slot one of the user folder: its checkpoint in the end shrine, carrying that gold.
  void save(unsigned gold) const {
    const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
    ProfileApi::UsePath(Utf8::ToWide(user.path()));
    ProfileApi::UseConfiguration("data/config.json");
    Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    profile.checkpointAreaGrid(Sample::END_SHRINE_LEVEL, -7.0f, -3.0f);
    profile.increaseGold(gold);
    profile.flush();
    ProfileApi::ClearConfiguration();
  }

  // Read while the game has the user folder.
  static unsigned savedGold() {
    return Profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false).gold();
  }

  TempDir user;
};

TEST_F(EndScreensPlayTest, ADeathOnTheSpikesCostsATenthOfTheGoldAndPlayGoesOnAtTheCheckpoint) {
  save(500);
  GameHarness game(user.path(), Sample::END_SHRINE_LEVEL);
  ASSERT_TRUE(game.untilShown(PlayerShown, START_FRAMES)) << "no player";

  ASSERT_TRUE(game.holdShown(GLFW_KEY_RIGHT, GameOverShown, STEP_FRAMES))
      << "walking right into the spikes never showed the death screen";
  EXPECT_EQ(500u, savedGold()) << "nothing is taken before the fade";

  // Enter skips to the fade; the game starts again in the shrine with the gold reduced.
  ASSERT_TRUE(game.holdShown(GLFW_KEY_ENTER, [](const Picture& p) { return !GameOverShown(p); }, STEP_FRAMES));
  const std::string entered = "Entered area [" + Sample::END_SHRINE_LEVEL + "]";
  EXPECT_TRUE(game.until([&] { return game.logCount(entered) >= 2; }, STEP_FRAMES))
      << "the game never went on at the checkpoint";
  EXPECT_TRUE(game.untilShown(PlayerShown, STEP_FRAMES)) << "the room never showed again";
  EXPECT_EQ(450u, savedGold());
  CloseCleanly(game);
}

// The end credits on show, or null.
const CreditsArea* EndCredits(GameHarness& game) {
  const auto* start = dynamic_cast<const StartStage*>(game.state().stage());
  const auto* credits = start != nullptr ? dynamic_cast<const CreditsArea*>(start->current()) : nullptr;
  return credits != nullptr && credits->ending() ? credits : nullptr;
}

TEST_F(EndScreensPlayTest, TwoDeathsOnTheSpikesShowInTheEndCreditsStatisticsAndTitle) {
  save(0);
  GameHarness game(user.path(), Sample::END_SHRINE_LEVEL);
  ASSERT_TRUE(game.untilShown(PlayerShown, START_FRAMES)) << "no player";
  const std::string entered = "Entered area [" + Sample::END_SHRINE_LEVEL + "]";
  for (int death = 1; death <= 2; ++death) {
    ASSERT_TRUE(game.holdShown(GLFW_KEY_RIGHT, GameOverShown, STEP_FRAMES)) << "no death screen for death " << death;
    ASSERT_TRUE(game.holdShown(GLFW_KEY_ENTER, [](const Picture& p) { return !GameOverShown(p); }, STEP_FRAMES));
    ASSERT_TRUE(game.until([&] { return game.logCount(entered) > death; }, STEP_FRAMES))
        << "the game never went on at the checkpoint after death " << death;
    ASSERT_TRUE(game.untilShown(PlayerShown, STEP_FRAMES));
  }

  // Ok beside the end stone ends the game.
  const std::string beside = "End stone: the player is beside it";
  const int passed = game.logCount(beside);
  ASSERT_TRUE(game.hold(GLFW_KEY_RIGHT, [&] { return game.logCount(beside) > passed; }, STEP_FRAMES))
      << "the player never reached the end stone";
  game.tap(GLFW_KEY_SPACE);
  ASSERT_TRUE(game.until([&] { return EndCredits(game) != nullptr; }, STEP_FRAMES)) << "no end credits";
  const CreditsArea& credits = *EndCredits(game);
  EXPECT_EQ(credits.stats().deaths, 2);
  const CollectorSection* statistics = nullptr;
  for (size_t i = 0; i < credits.sectionCount(); ++i)
    if (auto* section = dynamic_cast<const CollectorSection*>(credits.section(i))) statistics = section;
  ASSERT_NE(statistics, nullptr) << "the end credits have no statistics";
  const std::string title = statistics->rankLine().toString();
  EXPECT_NE(title.find("Steadfast"), std::string::npos) << "the title for two deaths: " << title;
  CloseCleanly(game);

  const Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_EQ(saved.getNumber("4c4477d8-1598-4994-81cd-911202aa7bfd"), 2.0);
}

TEST_F(EndScreensPlayTest, TheTitlesCreditsShowTheirFirstSectionAndSpaceGoesBack) {
  GameHarness game(user.path());
  game.tap(GLFW_KEY_ENTER);
  ASSERT_TRUE(game.untilShown([](const Picture& p) { return Count(p, BRACKET) >= 20; }, START_FRAMES))
      << "no title menu";

  // Start, options, credits: two rows down. Each key is held until its screen answers: the
  // title's torches flicker, so a changed picture alone says nothing.
  for (int row = 0; row < 2; ++row) {
    int before = -1; // the brackets blink
    ASSERT_TRUE(game.untilShown([&](const Picture& p) { return (before = BracketTop(p)) >= 0; }, STEP_FRAMES));
    ASSERT_TRUE(game.holdShown(GLFW_KEY_DOWN, [&](const Picture& p) {
      const int now = BracketTop(p);
      return now >= 0 && now != before;
    }, STEP_FRAMES)) << "the title's selection did not move down";
  }
  // White text at full brightness on black: the title, fading out, dims its text with its walls.
  ASSERT_TRUE(game.holdShown(GLFW_KEY_SPACE, [](const Picture& p) {
    return Count(p, GLYPH) > 500 && static_cast<size_t>(Black(p)) > p.pixels.size() * 9 / 10;
  }, STEP_FRAMES)) << "the credits' first section never showed";
  EXPECT_TRUE(game.holdShown(GLFW_KEY_SPACE, [](const Picture& p) { return Count(p, BRACKET) >= 20; }, STEP_FRAMES))
      << "space did not go back to the title";
  CloseCleanly(game);
}

} // namespace
} // namespace Velkor::Tests
