// A room's edges hold the player in where no edge portal leads on.
#include "content/levelbuilder.h"
#include "gameplay/objects/objectevents.h"
#include "gameplay/player/player.h"
#include "support/playerharness.h"
#include "support/recorder.h"

#include <gtest/gtest.h>

namespace Velkor {
namespace {

constexpr float NEAR = 0.001f;

class RoomEdgeTest : public ::testing::Test {
protected:
  RoomEdgeTest() {
    h.addResource("TILE");
    // The floor runs on past both edges of the room (grid cells -12 to 12), with a pit
    // from cell 4 to 8.
    for (int gx = -16; gx <= 16; ++gx)
      if (gx < 4 || gx > 8) level.place("TILE", static_cast<float>(gx), -3.0f);
    h.makePlayer();
  }

  void hold(InputAction action, int frames) {
    h.player->actionKeyPressed(action, false);
    h.playFrames(frames);
    h.player->actionKeyReleased(action, false);
  }

  Bounds bounds() const { return h.room->levelBounds(); }
  BoundingBox box() const { return h.player->getBoundingBox(); }

  Tests::PlayerHarness h;
  Content::LevelBuilder level{"test/room.level"};
  Tests::Recorder<Event::EdgePortalTransition> portals{&h.events};
};

TEST_F(RoomEdgeTest, TheSidesAndTheBottomHoldThePlayerIn) {
  h.enter(level);
  h.player->setPosition(Vector2(-0.5f, 0.0f));
  hold(InputAction::Left, 180);
  EXPECT_NEAR(box().x, bounds().minX, NEAR);
  hold(InputAction::Right, 30);
  EXPECT_GT(box().x, bounds().minX + 0.1f) << "and lets go on the way back";

  h.player->setPosition(Vector2(0.7f, 0.0f));
  hold(InputAction::Right, 180);
  EXPECT_NEAR(box().x + box().width, bounds().maxX, NEAR);

  // Down the pit, the room's bottom is a floor.
  h.player->setPosition(Vector2(0.45f, 0.0f));
  h.playFrames(180);
  EXPECT_NEAR(box().y - box().height, bounds().minY, NEAR);
}

TEST_F(RoomEdgeTest, AnEdgePortalBeyondAnEdgeLetsThePlayerThroughAtItsHeight) {
  // A cell west of the left edge, from the floor up: the player walks out to it.
  LevelRecord& portal = level.place("", -14.0f, 5.0f, 1.0f, 8.0f);
  portal.kind = 7;
  portal.name0 = "WEST";
  portal.name1 = "EAST";
  portal.name2 = "test/next.level";
  h.enter(level);
  h.player->setPosition(Vector2(-0.5f, 0.0f));
  hold(InputAction::Left, 180);
  EXPECT_FALSE(portals.received.empty());

  // Below the portal, down the pit and under the floor, the edge holds.
  portals.received.clear();
  h.player->setPosition(Vector2(0.45f, 0.0f));
  h.playFrames(120);
  hold(InputAction::Left, 240);
  EXPECT_TRUE(portals.received.empty());
  EXPECT_NEAR(box().x, bounds().minX, NEAR);
  EXPECT_NEAR(box().y - box().height, bounds().minY, NEAR);
}

} // namespace
} // namespace Velkor
