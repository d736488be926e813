// The front end into a room as a user goes through it with the real executable on the sample
// rooms under Xvfb: keys typed through XTest, screens told apart in window captures. The
// other scenarios run the game in the test's own process (playflowtest.cpp).
#include "core/utf8.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "support/display.h"
#include "support/gameprocess.h"
#include "support/tempdir.h"
#include "support/wholegame.h"
#include "worlddata/mapreader.h"
#include "xkeys.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace Velkor::Tests {
namespace {

void Tap(const XSession& x, unsigned long keysym) {
  x.key(keysym, true);
  x.key(keysym, false);
}

// From the splash to the save slots, as a player does it: any key skips the logo and,
// once the title's menu shows its brackets, space chooses start. Each step waits for the
// screen its key is for.
::testing::AssertionResult ReachTheSlots(const XSession& x, unsigned long window, Wake& changes) {
  Tap(x, XK_Return);
  if (!PollUntil(START_TIMEOUT, [&] { return Count(x.capture(window), BRACKET) >= 20; }, changes))
    return ::testing::AssertionFailure() << "no title menu";
  Tap(x, XK_space);
  if (!PollUntil(STEP_TIMEOUT, [&] { return Count(x.capture(window), FLOOR_EDGE) >= 50; }, changes))
    return ::testing::AssertionFailure() << "no save slots after start";
  return ::testing::AssertionSuccess();
}

// On the slots, with the first one empty and selected: name it "AB" (space opens name
// entry, space A, right, space B, enter writes it) and wait for the slots again.
::testing::AssertionResult NameTheFirstSlot(const XSession& x, unsigned long window, Wake& changes) {
  Tap(x, XK_space);
  if (!PollUntil(STEP_TIMEOUT, [&] {
        const Capture now = x.capture(window);
        return Count(now, FLOOR_EDGE) == 0 && Count(now, BRACKET) >= 20;
      }, changes))
    return ::testing::AssertionFailure() << "no name entry";
  // Each key is held until the picture shows a change: the game reads the keys once a
  // frame, and a press and release between two frames would go unseen.
  for (unsigned long key : {XK_space, XK_Right, XK_space, XK_Return}) {
    Capture last = x.capture(window);
    x.key(key, true);
    const bool shown = PollUntil(STEP_TIMEOUT, [&] { return x.capture(window).pixels != last.pixels; }, changes);
    x.key(key, false);
    if (!shown) return ::testing::AssertionFailure() << "name entry did not answer key " << key;
  }
  if (!PollUntil(STEP_TIMEOUT, [&] { return Count(x.capture(window), FLOOR_EDGE) >= 50; }, changes))
    return ::testing::AssertionFailure() << "name entry never went back to the slots";
  return ::testing::AssertionSuccess();
}

class GamePlayTest : public ::testing::Test {
protected:
  void SetUp() override { DUSK_REQUIRE_DISPLAY(); }

  Box player(const Capture& picture) const { return Find(picture, PLAYER); }

  TempDir user;
};

TEST_F(GamePlayTest, ANewSaveNamedOnTheSlotsStartsTheGameAndItsCardContinuesThereNextTime) {
  const auto entered = [this] { return Occurrences(user.read("engine.log"), "Entered area [duskspire/c01.level]"); };
  {
    GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {"--log-level=trace"});
    const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
    ASSERT_NE(window, 0u) << "no frame was presented";
    XSession x;
    ASSERT_TRUE(x.usable()) << "the display has no XTest extension";
    x.focus(window);
    GameChanges changes(window, user.path());
    ASSERT_TRUE(ReachTheSlots(x, window, changes));
    EXPECT_EQ(0, player(x.capture(window)).count) << "an empty slot shows no figure";
    ASSERT_TRUE(NameTheFirstSlot(x, window, changes));
    EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; }, changes)) << "no figure on AB's card";
    Tap(x, XK_space);
    EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return entered() == 1; }, changes)) << "the game never entered the start room";
    CloseCleanly(game, window, user);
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
  GameChanges changes(window, user.path());
  ASSERT_TRUE(ReachTheSlots(x, window, changes));
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; }, changes)) << "no figure on AB's card";
  Tap(x, XK_space);
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return entered() > before; }, changes)) << "AB's game never entered the start room";
  CloseCleanly(again, window, user);
}

} // namespace
} // namespace Velkor::Tests
