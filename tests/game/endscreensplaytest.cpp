// The death screen and the title's credits as a user meets them: the real executable under
// Xvfb, keys typed through XTest, screens told apart by colours only they show.
#include "core/utf8.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "samplecontent/creditscontent.h"
#include "support/display.h"
#include "support/gameprocess.h"
#include "support/tempdir.h"
#include "worlddata/mapreader.h"
#include "xkeys.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace Velkor::Tests {
namespace {

// Generous: on a loaded machine game time runs far slower than the wall clock. A passing
// run never waits for them.
constexpr double START_TIMEOUT = 90.0;
constexpr double STEP_TIMEOUT = 90.0;

struct Rgb {
  int r, g, b;
};
constexpr Rgb PLAYER{236, 40, 172};
constexpr Rgb COIN{242, 196, 60};
constexpr Rgb GLYPH{255, 255, 255};
constexpr Rgb BRACKET{222, 176, 92};

int Count(const Capture& picture, const Rgb& colour) {
  int count = 0;
  for (uint32_t p : picture.pixels) {
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    count += std::abs(r - colour.r) <= 6 && std::abs(g - colour.g) <= 6 && std::abs(b - colour.b) <= 6;
  }
  return count;
}

int Black(const Capture& picture) {
  int count = 0;
  for (uint32_t p : picture.pixels) count += ((p >> 16) & 0xff) < 8 && ((p >> 8) & 0xff) < 8 && (p & 0xff) < 8;
  return count;
}

// The death screen: black but for the coin, the equation and the hint.
bool GameOverShown(const Capture& picture) {
  const size_t black = static_cast<size_t>(Black(picture));
  return !picture.pixels.empty() && Count(picture, COIN) > 20 && black > picture.pixels.size() * 8 / 10;
}

// Holds a key until the game shows that it took it: the game reads keys once a frame. With
// a retry time, a press that went unanswered that long is released and made again (for keys
// a screen may not yet take when its picture already shows).
bool Hold(const XSession& x, unsigned long keysym, const std::function<bool()>& answered, double retry = 0.0) {
  const int attempts = retry > 0.0 ? static_cast<int>(STEP_TIMEOUT / retry) : 1;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    x.key(keysym, true);
    const bool taken = PollUntil(retry > 0.0 ? retry : STEP_TIMEOUT, answered);
    x.key(keysym, false);
    if (taken) return true;
  }
  return false;
}

// The highest row of the selection brackets, or -1 when none show.
int BracketTop(const Capture& picture) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.at(x, y);
      const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (std::abs(r - BRACKET.r) <= 6 && std::abs(g - BRACKET.g) <= 6 && std::abs(b - BRACKET.b) <= 6) return y;
    }
  return -1;
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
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

  unsigned savedGold() const {
    const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
    ProfileApi::UsePath(Utf8::ToWide(user.path()));
    ProfileApi::UseConfiguration("data/config.json");
    const Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    ProfileApi::ClearConfiguration();
    return profile.gold();
  }

  // Closes the window: the game ends with exit code 0 and logged no error.
  void closeCleanly(GameProcess& game, unsigned long window) const {
    game.requestClose(window);
    const auto exit = game.wait(START_TIMEOUT);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.code, 0);
    std::istringstream log(user.read("engine.log"));
    for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
  }

  TempDir user;
};

TEST_F(EndScreensPlayTest, ADeathOnTheSpikesCostsATenthOfTheGoldAndPlayGoesOnAtTheCheckpoint) {
  save(500);
  GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(),
                   {Sample::END_SHRINE_LEVEL, "--log-level=trace"});
  XSession x;
  const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
  ASSERT_TRUE(window != 0 && x.usable()) << "no frame was presented, or the display has no XTest extension";
  x.focus(window);
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] { return Count(x.capture(window), PLAYER) >= 20; })) << "no player";

  x.key(XK_Right, true);
  const bool died = PollUntil(STEP_TIMEOUT, [&] { return GameOverShown(x.capture(window)); });
  x.key(XK_Right, false);
  ASSERT_TRUE(died) << "walking right into the spikes never showed the death screen";
  EXPECT_EQ(500u, savedGold()) << "nothing is taken before the fade";

  // Enter skips to the fade; the game starts again in the shrine with the gold reduced.
  ASSERT_TRUE(Hold(x, XK_Return, [&] { return !GameOverShown(x.capture(window)); }));
  const std::string entered = "Entered area [" + Sample::END_SHRINE_LEVEL + "]";
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return Occurrences(user.read("engine.log"), entered) >= 2; }))
      << "the game never went on at the checkpoint";
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return Count(x.capture(window), PLAYER) >= 20; }))
      << "the room never showed again";
  EXPECT_EQ(450u, savedGold());
  closeCleanly(game, window);
}

TEST_F(EndScreensPlayTest, TheTitlesCreditsShowTheirFirstSectionAndSpaceGoesBack) {
  GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {"--log-level=debug"});
  XSession x;
  const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
  ASSERT_TRUE(window != 0 && x.usable()) << "no frame was presented, or the display has no XTest extension";
  x.focus(window);
  x.key(XK_Return, true);
  x.key(XK_Return, false);
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] { return Count(x.capture(window), BRACKET) >= 20; })) << "no title menu";

  // Start, options, credits: two rows down. Each key is held until its screen answers: the
  // title's torches flicker, so a changed picture alone says nothing.
  for (int row = 0; row < 2; ++row) {
    int before = -1; // the brackets blink
    ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return (before = BracketTop(x.capture(window))) >= 0; }));
    ASSERT_TRUE(Hold(x, XK_Down, [&] {
      const int now = BracketTop(x.capture(window));
      return now >= 0 && now != before;
    }, 5.0)) << "the title's selection did not move down";
  }
  // White text at full brightness on black: the title, fading out, dims its text with its walls.
  ASSERT_TRUE(Hold(x, XK_space, [&] {
    const Capture now = x.capture(window);
    return Count(now, GLYPH) > 500 && static_cast<size_t>(Black(now)) > now.pixels.size() * 9 / 10;
  })) << "the credits' first section never showed";
  EXPECT_TRUE(Hold(x, XK_space, [&] { return Count(x.capture(window), BRACKET) >= 20; }))
      << "space did not go back to the title";
  closeCleanly(game, window);
}

} // namespace
} // namespace Velkor::Tests
