// The traversal grounds as a user plays them, in the test's own process: the game started
// straight in the generated room and stepped a fixed time a frame, climbing the ladder the
// player lands at and jumping, the player found in read-back pictures by the colour only its
// armour uses.
#include "samplecontent/traversal.h"
#include "support/display.h"
#include "support/gameharness.h"
#include "support/picturescan.h"
#include "support/tempdir.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace Velkor::Tests {
namespace {

constexpr int START_FRAMES = 600;
constexpr int STEP_FRAMES = 900;

// The lowest row of the player's figure in the sample armour, or -1 when it is not in view.
int Feet(const Picture& picture) {
  const Box figure = Find(picture, PLAYER);
  return figure.count >= 20 ? figure.bottom : -1;
}

int Differing(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return static_cast<int>(a.pixels.size() + b.pixels.size());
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
  GameHarness game(user.path(), Sample::TRAVERSAL_LEVEL);

  // The player lands at the foot of the ladder and stands: its feet at one row in two
  // pictures in a row.
  int ground = -1;
  ASSERT_TRUE(game.untilShown([&](const Picture& picture) {
    const int feet = Feet(picture);
    const bool still = feet >= 0 && feet == ground;
    ground = feet;
    return still;
  }, START_FRAMES)) << "the player never came to rest";
  const Picture standing = game.picture();

  // Up held climbs: the feet rise well above the floor while the key is down.
  int climbed = ground;
  const bool rose = game.holdShown(GLFW_KEY_UP, [&](const Picture& p) {
    climbed = Feet(p);
    return climbed >= 0 && climbed < ground - 40;
  }, STEP_FRAMES);
  EXPECT_TRUE(rose) << "no climb: the feet went from row " << ground << " to " << climbed;
  EXPECT_GT(Differing(standing, game.picture()), 100) << "the picture changed";

  // Let go, the player falls back to the floor; space then jumps off it.
  EXPECT_TRUE(game.untilShown([&](const Picture& p) { return Feet(p) == ground; }, STEP_FRAMES))
      << "no fall back to the floor";
  EXPECT_TRUE(game.holdShown(GLFW_KEY_SPACE, [&](const Picture& p) {
    const int feet = Feet(p);
    return feet >= 0 && feet < ground - 30;
  }, STEP_FRAMES)) << "no jump";

  game.close();
  for (const std::string& line : game.errors()) ADD_FAILURE() << line;
}

} // namespace
} // namespace Velkor::Tests
