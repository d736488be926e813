// The front end into a room as a user goes through it with the real executable on the sample
// rooms under Xvfb: keys typed through XTest, screens told apart in window captures. The
// other scenarios run the game in the test's own process (playflowtest.cpp).
#include "core/utf8.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "support/display.h"
#include "support/gameprocess.h"
#include "support/tempdir.h"
#include "worlddata/mapreader.h"
#include "xkeys.h"

#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace Velkor::Tests {
namespace {

// Generous: a frame that takes longer than a fifteenth of a second advances the game by only a
// sixtieth, so on a loaded machine game time runs far slower than the wall clock. A passing
// run never waits for them.
constexpr double START_TIMEOUT = 90.0;
constexpr double STEP_TIMEOUT = 90.0;

struct Rgb {
  int r, g, b;
};

// The colour of the player's figure in the sample armour.
constexpr Rgb PLAYER{236, 40, 172};
constexpr int TOLERANCE = 6;

bool Near(uint32_t pixel, const Rgb& colour) {
  const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
  return std::abs(r - colour.r) <= TOLERANCE && std::abs(g - colour.g) <= TOLERANCE &&
         std::abs(b - colour.b) <= TOLERANCE;
}

struct Box {
  int left = std::numeric_limits<int>::max();
  int top = std::numeric_limits<int>::max();
  int right = -1;
  int bottom = -1;
  int count = 0;
  int centreX() const { return (left + right) / 2; }
};

Box Find(const Capture& picture, const Rgb& colour) {
  Box box;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (Near(picture.at(x, y), colour)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
        ++box.count;
      }
  return box;
}

// The selection brackets of the title's menu and of the save slots, and the slots' floor
// edge, which no other screen shows.
constexpr Rgb BRACKET{222, 176, 92};
constexpr Rgb FLOOR_EDGE{90, 200, 210};

int Count(const Capture& picture, const Rgb& colour) { return Find(picture, colour).count; }

void Tap(const XSession& x, unsigned long keysym) {
  x.key(keysym, true);
  x.key(keysym, false);
}

// From the splash to the save slots, as a player does it: any key skips the logo and,
// once the title's menu shows its brackets, space chooses start. Each step waits for the
// screen its key is for.
::testing::AssertionResult ReachTheSlots(const XSession& x, unsigned long window) {
  Tap(x, XK_Return);
  if (!PollUntil(START_TIMEOUT, [&] { return Count(x.capture(window), BRACKET) >= 20; }))
    return ::testing::AssertionFailure() << "no title menu";
  Tap(x, XK_space);
  if (!PollUntil(STEP_TIMEOUT, [&] { return Count(x.capture(window), FLOOR_EDGE) >= 50; }))
    return ::testing::AssertionFailure() << "no save slots after start";
  return ::testing::AssertionSuccess();
}

// On the slots, with the first one empty and selected: name it "AB" (space opens name
// entry, space A, right, space B, enter writes it) and wait for the slots again.
::testing::AssertionResult NameTheFirstSlot(const XSession& x, unsigned long window) {
  Tap(x, XK_space);
  if (!PollUntil(STEP_TIMEOUT, [&] {
        const Capture now = x.capture(window);
        return Count(now, FLOOR_EDGE) == 0 && Count(now, BRACKET) >= 20;
      }))
    return ::testing::AssertionFailure() << "no name entry";
  // Each key is held until the picture shows a change: the game reads the keys once a
  // frame, and a press and release between two frames would go unseen.
  for (unsigned long key : {XK_space, XK_Right, XK_space, XK_Return}) {
    Capture last = x.capture(window);
    x.key(key, true);
    const bool shown = PollUntil(STEP_TIMEOUT, [&] { return x.capture(window).pixels != last.pixels; });
    x.key(key, false);
    if (!shown) return ::testing::AssertionFailure() << "name entry did not answer key " << key;
  }
  if (!PollUntil(STEP_TIMEOUT, [&] { return Count(x.capture(window), FLOOR_EDGE) >= 50; }))
    return ::testing::AssertionFailure() << "name entry never went back to the slots";
  return ::testing::AssertionSuccess();
}

class GamePlayTest : public ::testing::Test {
protected:
  // One game at a time types on a display: each takes the keyboard's focus from the other.
  void SetUp() override {
    DUSK_REQUIRE_DISPLAY();
    const char* display = std::getenv("DISPLAY");
    std::string name = std::string("/tmp/dusk-game-keys-") + (display != nullptr ? display : "") + ".lock";
    std::replace(name.begin() + 5, name.end(), '/', '_');
    keyboard_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(keyboard_, 0) << name;
    ASSERT_EQ(::flock(keyboard_, LOCK_EX), 0) << name;
  }
  void TearDown() override {
    if (keyboard_ >= 0) ::close(keyboard_);
  }

  Box player(const Capture& picture) const { return Find(picture, PLAYER); }

  TempDir user;

private:
  int keyboard_ = -1;
};

TEST_F(GamePlayTest, ANewSaveNamedOnTheSlotsStartsTheGameAndItsCardContinuesThereNextTime) {
  const auto entered = [this] {
    const std::string log = user.read("engine.log");
    int count = 0;
    for (size_t at = log.find("Entered area [duskspire/c01.level]"); at != std::string::npos;
         at = log.find("Entered area [duskspire/c01.level]", at + 1))
      ++count;
    return count;
  };
  {
    GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {"--log-level=trace"});
    const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
    ASSERT_NE(window, 0u) << "no frame was presented";
    XSession x;
    ASSERT_TRUE(x.usable()) << "the display has no XTest extension";
    x.focus(window);
    ASSERT_TRUE(ReachTheSlots(x, window));
    EXPECT_EQ(0, player(x.capture(window)).count) << "an empty slot shows no figure";
    ASSERT_TRUE(NameTheFirstSlot(x, window));
    EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no figure on AB's card";
    Tap(x, XK_space);
    EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return entered() == 1; })) << "the game never entered the start room";
    game.requestClose(window);
    const auto exit = game.wait(START_TIMEOUT);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.code, 0);
  }
  {
    const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
    ProfileApi::UsePath(Utf8::ToWide(user.path()));
    Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    EXPECT_EQ("AB", saved.name());
    EXPECT_EQ("duskspire/c01.level", saved.checkpointArea());
  }

  // Started again: the title, the slots with AB's card, and AB's game where it was left.
  const int before = entered();
  GameProcess again(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {"--log-level=trace"});
  const unsigned long window = again.waitForFirstFrame(START_TIMEOUT);
  ASSERT_NE(window, 0u) << "no frame was presented";
  XSession x;
  x.focus(window);
  ASSERT_TRUE(ReachTheSlots(x, window));
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no figure on AB's card";
  Tap(x, XK_space);
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return entered() > before; })) << "AB's game never entered the start room";
  again.requestClose(window);
  const auto exit = again.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 0);
  std::istringstream log(user.read("engine.log"));
  for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

} // namespace
} // namespace Velkor::Tests
