// The whole game started in the sample rooms of creatures and puzzles under Xvfb: creatures
// move, turrets fire, fields flicker and blades run their loops, and nothing in a room is a
// stand-in or fails.
#include "samplecontent/hazardpuzzles.h"
#include "samplecontent/puzzles.h"
#include "support/display.h"
#include "support/gameprocess.h"
#include "support/tempdir.h"
#include "xkeys.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace Velkor::Tests {
namespace {

// Generous: on a loaded machine game time runs far slower than the wall clock. A passing run
// never waits for them.
constexpr double START_TIMEOUT = 90.0;
constexpr double CHANGE_TIMEOUT = 90.0;

// Pixels that differ between two pictures of one size.
int Changed(const Capture& a, const Capture& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int changed = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) changed += a.pixels[i] != b.pixels[i];
  return changed;
}

class BestiaryGameTest : public ::testing::Test {
protected:
  void SetUp() override { DUSK_REQUIRE_DISPLAY(); }

  TempDir user;

  // Starts the game in the level and watches it: the picture keeps changing, the game closes
  // cleanly and its log holds no stand-in and no error.
  void watch(const std::string& level);
};

void BestiaryGameTest::watch(const std::string& level) {
  GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {level, "--log-level=debug"});
  const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
  ASSERT_NE(window, 0u) << "no frame was presented";
  XSession x;
  ASSERT_TRUE(x.usable()) << "the display has no XTest extension";
  GameChanges changes(window, user.path());

  // The room keeps changing: bats drift, fireballs fly, fields switch, blades turn.
  const Capture first = x.capture(window);
  ASSERT_GT(first.width, 0);
  Capture later;
  EXPECT_TRUE(PollUntil(CHANGE_TIMEOUT, [&] {
    later = x.capture(window);
    return Changed(first, later) > 100;
  }, changes)) << "the picture stayed the same";
  Capture after;
  EXPECT_TRUE(PollUntil(CHANGE_TIMEOUT, [&] {
    after = x.capture(window);
    return Changed(later, after) > 100;
  }, changes)) << "the picture stopped changing";

  game.requestClose(window);
  const auto exit = game.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 0);
  std::istringstream log(user.read("engine.log"));
  int lines = 0;
  for (std::string line; std::getline(log, line); ++lines) {
    EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    EXPECT_EQ(line.find("placeholder"), std::string::npos) << line;
  }
  EXPECT_GT(lines, 0);
}

TEST_F(BestiaryGameTest, TheBestiaryRoomComesAliveWithoutStandInsOrErrors) { watch("duskspire/bestiary1.level"); }

// Bullets, bubbles, spews and eyes spawned by its script, fish, fires and the gear walker.
TEST_F(BestiaryGameTest, TheSecondBestiaryRoomComesAliveWithoutStandInsOrErrors) {
  watch("duskspire/bestiary2.level");
}

// Force fields, hue blocks following the torches, the poison lock and the gems.
TEST_F(BestiaryGameTest, ThePuzzleRoomRunsWithoutStandInsOrErrors) { watch(Sample::PUZZLES_LEVEL); }

// The swinging chain, the saw blade on its guides, the magnet block and the conduit orb.
TEST_F(BestiaryGameTest, TheHazardRoomRunsWithoutStandInsOrErrors) { watch(Sample::HAZARDS_LEVEL); }

} // namespace
} // namespace Velkor::Tests
