// The developer console as a developer uses it, in the test's own process built as the
// development build: the game stepped a fixed time a frame, keys handed to the frame driver,
// the console and the player found in read-back pictures.
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "support/display.h"
#include "support/gameharness.h"
#include "support/picturescan.h"
#include "support/tempdir.h"
#include "game/gamestate.h"
#include "ui/messagepump.h"
#include "world/gamestage.h"
#include "world/playablearea.h"
#include "worlddata/mapreader.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cctype>

namespace Velkor::Tests {
namespace {

constexpr int START_FRAMES = 600;
constexpr int STEP_FRAMES = 900;

constexpr Rgb STORY_END{240, 220, 140};

bool PlayerShown(const Picture& picture) { return Find(picture, PLAYER).count >= 20; }

// The white pixels of the console's input line (the typed text and the caret) along the
// bottom of the window, as positions. The band stops short of the last answer above it.
std::vector<int> InputLine(const Picture& picture) {
  std::vector<int> lit;
  for (int y = picture.height * 92 / 100; y < picture.height; ++y)
    for (int x = picture.width / 20; x < picture.width * 9 / 10; ++x) {
      const uint32_t p = picture.at(x, y);
      if (((p >> 16) & 0xff) > 220 && ((p >> 8) & 0xff) > 220 && (p & 0xff) > 220) lit.push_back(y * picture.width + x);
    }
  return lit;
}

// How far right the input line reaches (the caret's right edge), or -1 without one.
int InputEnd(const Picture& picture) {
  int end = -1;
  for (int position : InputLine(picture)) end = std::max(end, position % picture.width);
  return end;
}

// Types a command line into the open console (letters, digits and spaces), each key once the
// input line shows the last.
::testing::AssertionResult TypeLine(GameHarness& game, const std::string& line) {
  for (char c : line) {
    const std::vector<int> before = InputLine(game.picture());
    game.tap(std::toupper(static_cast<unsigned char>(c)));
    if (!game.untilShown([&](const Picture& p) { return InputLine(p) != before; }, STEP_FRAMES))
      return ::testing::AssertionFailure() << "the console did not show '" << c << "'";
  }
  return ::testing::AssertionSuccess();
}

class ConsolePlayTest : public ::testing::Test {
protected:
  void SetUp() override { DUSK_REQUIRE_DISPLAY(); }
  TempDir user;
};

// The gold of the running game's profile, or -1 while no game runs.
long RunningGold(GameHarness& game) {
  const auto* stage = dynamic_cast<const GameStage*>(game.state().stage());
  return stage != nullptr ? static_cast<long>(stage->profile()->gold()) : -1;
}

// The next stage is built before the running one goes: the console must still reach the
// player of the stage that runs.
TEST_F(ConsolePlayTest, AfterALoadAndAProgressTheConsoleStillReachesThePlayer) {
  GameHarness game(user.path(), "duskspire/c01.level");
  ASSERT_TRUE(game.untilShown(PlayerShown, START_FRAMES)) << "no player in view";
  game.tap(GLFW_KEY_TAB);
  ASSERT_TRUE(game.untilShown([](const Picture& p) { return !PlayerShown(p); }, STEP_FRAMES)) << "no console";
  ASSERT_TRUE(TypeLine(game, "god"));
  game.tap(GLFW_KEY_ENTER);

  const auto run = [&](const std::string& line, const std::string& room) {
    const int entered = game.logCount("Entered area [" + room + "]");
    EXPECT_TRUE(TypeLine(game, line));
    game.tap(GLFW_KEY_ENTER);
    EXPECT_TRUE(game.until([&] { return game.logCount("Entered area [" + room + "]") > entered; }, START_FRAMES))
        << "\"" << line << "\" started no game in " << room;
  };
  const auto addGold = [&](const std::string& after) {
    const long before = RunningGold(game);
    ASSERT_GE(before, 0) << "no game runs after " << after;
    ASSERT_TRUE(TypeLine(game, "add-gold 7"));
    game.tap(GLFW_KEY_ENTER);
    EXPECT_TRUE(game.until([&] { return RunningGold(game) == before + 7; }, STEP_FRAMES))
        << "the console lost the player after " << after;
  };
  run("load duskspire/c02.level", "duskspire/c02.level");
  addGold("load");
  run("progress first", "duskspire/c01.level");
  addGold("progress");
  game.close();
  for (const std::string& line : game.errors()) ADD_FAILURE() << line;
}

// Whether the running game stands in the room, and whether it is in the hazard room's boss
// fight there: the orbs' meter shown and the warp to the checkpoint refused.
bool InRoom(GameHarness& game, const std::string& room, bool fight) {
  auto* stage = dynamic_cast<GameStage*>(game.state().stage());
  if (stage == nullptr || stage->transition() != nullptr || stage->room()->file() != room) return false;
  return stage->messagePump().hasBossMeter("boss.conduit") == fight && stage->player()->canWarp() != fight;
}

// A game the console starts in the hazard room builds the room before its stage listens,
// while the stage it leaves still does: the fight must start with the new game all the same.
TEST_F(ConsolePlayTest, TheHazardRoomsBossFightIsOnHoweverAGameStartsThereAndAJumpOutOfTheRoomEndsIt) {
  const std::string hazards = "duskspire/hazards.level", cavern = "duskspire/c02.level";
  GameHarness game(user.path(), hazards);
  EXPECT_TRUE(game.until([&] { return InRoom(game, hazards, true); }, START_FRAMES)) << "started by its level argument";

  const auto run = [&](const std::string& line, const std::string& room, bool fight) {
    game.tap(GLFW_KEY_TAB);
    ASSERT_TRUE(game.untilShown([](const Picture& p) { return !PlayerShown(p); }, STEP_FRAMES)) << "no console";
    ASSERT_TRUE(TypeLine(game, line));
    game.tap(GLFW_KEY_ENTER);
    game.tap(GLFW_KEY_TAB);
    EXPECT_TRUE(game.until([&] { return InRoom(game, room, fight); }, START_FRAMES))
        << "after \"" << line << "\": " << (fight ? "no fight in " : "a fight on in ") << room;
  };
  run("load " + cavern, cavern, false);
  run("load " + hazards, hazards, true);
  run("reload", hazards, true);
  run("load " + cavern, cavern, false);
  game.close();
  for (const std::string& line : game.errors()) ADD_FAILURE() << line;
}

TEST_F(ConsolePlayTest, InTheDevelopmentBuildTheConsoleTakesTheSaveToTheLastCheckpointWhoseStoryEndRollsTheCreditsIntoTheEnding) {
  GameHarness game(user.path(), "duskspire/c01.level");
  ASSERT_TRUE(game.untilShown(PlayerShown, START_FRAMES)) << "no player in view";
  const int grass = GrassPixels(game.picture());

  // The open console dims the scene past the player's colours; the closed one leaves no input line.
  const auto toggleConsole = [&](bool open) {
    game.tap(GLFW_KEY_TAB);
    return game.untilShown([&](const Picture& p) {
      return open ? !PlayerShown(p) : InputLine(p).empty() && PlayerShown(p);
    }, STEP_FRAMES);
  };
  ASSERT_TRUE(toggleConsole(true)) << "Tab opened no console";
  EXPECT_LT(GrassPixels(game.picture()), grass / 2) << "the open console dims the scene";
  ASSERT_TRUE(TypeLine(game, "progress ardur3"));
  game.tap(GLFW_KEY_ENTER);
  ASSERT_TRUE(game.until([&] { return game.logged("Entered area [ardur/bosspath-01.level]"); }, START_FRAMES))
      << "the game never restarted in the last checkpoint's room";
  ASSERT_TRUE(toggleConsole(false)) << "the checkpoint's room never showed with the console closed";

  // Right held until the player is at the story's end (the only pale gold in the room). A
  // wall stands behind it, and the player drawn over it can hide all of its gold.
  ASSERT_GT(Find(game.picture(), STORY_END).count, 10) << "the story's end is not in view";
  ASSERT_TRUE(game.holdShown(GLFW_KEY_RIGHT, [](const Picture& p) {
    const Box end = Find(p, STORY_END), figure = Find(p, PLAYER);
    return figure.count >= 20 && (end.count <= 10 || (figure.right >= end.left && figure.left <= end.right));
  }, STEP_FRAMES)) << "the player never reached the story's end";

  // The credits roll at eight times the speed; they take ok only once the checkpoint's
  // statistics have scrolled by.
  ASSERT_TRUE(toggleConsole(true)) << "Tab opened no console at the story's end";
  int empty = -1;
  ASSERT_TRUE(game.untilShown([&](const Picture& p) { return (empty = InputEnd(p)) >= 0; }, STEP_FRAMES)) << "no caret";
  ASSERT_TRUE(TypeLine(game, "time 8"));
  game.tap(GLFW_KEY_ENTER);
  // A line that ran is emptied: the caret is back where it stood.
  ASSERT_TRUE(game.untilShown([&](const Picture& p) {
    const int end = InputEnd(p);
    return end >= 0 && end <= empty + 2;
  }, STEP_FRAMES)) << "the console never ran \"time 8\"";
  // Until the console is gone its dimmed scene hides the player as the credits would.
  ASSERT_TRUE(toggleConsole(false)) << "the console never closed over the story's end";
  game.tap(GLFW_KEY_SPACE);
  ASSERT_TRUE(game.untilShown([](const Picture& p) { return !PlayerShown(p); }, STEP_FRAMES))
      << "ok at the story's end rolled no credits";
  ASSERT_TRUE(game.until([&] { return game.logged("End credits: ok goes on to the ending"); }, 60 * 60))
      << "the statistics never scrolled by";
  game.tap(GLFW_KEY_SPACE);
  EXPECT_TRUE(game.until([&] { return game.logged("Entered area [town-1/ending.level]"); }, STEP_FRAMES))
      << "ok after the credits never entered the ending";
  game.close();
  for (const std::string& line : game.errors()) ADD_FAILURE() << line;

  const Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_EQ(saved.checkpointArea(), "ardur/bosspath-01.level");
  EXPECT_EQ(saved.getNumber("bottle-count-max"), 6.0);
  EXPECT_EQ(saved.sword(), 2);
  EXPECT_EQ(saved.armor(), 3);
}

} // namespace
} // namespace Velkor::Tests
