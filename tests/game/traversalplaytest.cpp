// The traversal grounds as a user plays them: the real executable started straight in the
// generated room under Xvfb, climbing the ladder the player lands at and jumping, keys typed
// through XTest, the player found in window captures by the colour only its armour uses.
#include "samplecontent/traversal.h"
#include "support/display.h"
#include "support/gameprocess.h"
#include "support/tempdir.h"
#include "xkeys.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace Velkor::Tests {
namespace {

// Generous: on a loaded machine game time runs far slower than the wall clock. A passing
// run never waits for them.
constexpr double START_TIMEOUT = 90.0;
constexpr double STEP_TIMEOUT = 90.0;
constexpr int TOLERANCE = 6;

// The player's figure in the sample armour.
bool PlayerColour(uint32_t pixel) {
  const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
  return std::abs(r - 236) <= TOLERANCE && std::abs(g - 40) <= TOLERANCE && std::abs(b - 172) <= TOLERANCE;
}

// The lowest row of the player's figure, or -1 when it is not in view.
int Feet(const Capture& picture) {
  int feet = -1, count = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (PlayerColour(picture.at(x, y))) {
        feet = y;
        ++count;
      }
  return count >= 20 ? feet : -1;
}

int Differing(const Capture& a, const Capture& b) {
  if (a.width != b.width || a.height != b.height) return std::numeric_limits<int>::max();
  int differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
  return differing;
}

class TraversalPlayTest : public ::testing::Test {
protected:
  void SetUp() override { DUSK_REQUIRE_DISPLAY(); }
  TempDir user;
};

TEST_F(TraversalPlayTest, ThePlayerClimbsTheLadderAndJumpsInTheTraversalRoom) {
  GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(),
                   {Sample::TRAVERSAL_LEVEL, "--log-level=debug"});
  const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
  ASSERT_NE(window, 0u) << "no frame was presented";
  XSession x;
  ASSERT_TRUE(x.usable()) << "the display has no XTest extension";
  x.focus(window);

  // The player lands at the foot of the ladder and stands.
  Capture standing;
  int ground = -1;
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] {
    const Capture picture = x.capture(window);
    const int feet = Feet(picture);
    const bool still = feet >= 0 && feet == ground;
    ground = feet;
    standing = picture;
    return still && Feet(x.capture(window)) == feet;
  })) << "the player never came to rest";

  // Up held climbs: the feet rise well above the floor while the key is down.
  x.key(XK_Up, true);
  int climbed = ground;
  const bool rose = PollUntil(STEP_TIMEOUT, [&] {
    climbed = Feet(x.capture(window));
    return climbed >= 0 && climbed < ground - 40;
  });
  const Capture up = x.capture(window);
  x.key(XK_Up, false);
  EXPECT_TRUE(rose) << "no climb: the feet went from row " << ground << " to " << climbed;
  EXPECT_GT(Differing(standing, up), 100) << "the picture changed";

  // Let go, the player falls back to the floor; space then jumps off it.
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return Feet(x.capture(window)) == ground; })) << "no fall back to the floor";
  x.key(XK_space, true);
  const bool jumped = PollUntil(STEP_TIMEOUT, [&] {
    const int feet = Feet(x.capture(window));
    return feet >= 0 && feet < ground - 30;
  });
  x.key(XK_space, false);
  EXPECT_TRUE(jumped) << "no jump";

  game.requestClose(window);
  const auto exit = game.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 0);
  std::istringstream log(user.read("engine.log"));
  for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

} // namespace
} // namespace Velkor::Tests
