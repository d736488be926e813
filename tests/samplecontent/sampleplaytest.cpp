// The sample rooms played as a player meets them: the real stage, player script, physics
// and Lua on the generated content, headless, driven by the player's keys.
#include "core/events.h"
#include "gameplay/player/player.h"
#include "gameplay/player/playerkeys.h"
#include "render/camera.h"
#include "render/surface.h"
#include "physics/phys.h"
#include "physics/tilephysicsengine.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/creditscontent.h"
#include "samplecontent/enemies.h"
#include "samplecontent/objects.h"
#include "samplecontent/puzzles.h"
#include "samplecontent/rooms.h"
#include "samplecontent/tradecontent.h"
#include "support/logcapture.h"
#include "support/recorder.h"
#include "ui/samplestagefixture.h"
#include "world/playablearea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

namespace Velkor {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int SECOND = 60;

std::string Describe(const BoundingBox& box) {
  std::ostringstream text;
  text << "(" << box.x << ", " << box.y << ", " << box.width << " x " << box.height << ")";
  return text.str();
}

class SamplePlayTest : public Tests::SampleStageTest {
protected:
  GameStage& start(const std::string& level) {
    stage = std::make_unique<GameStage>(&factory, profile.get(), &context, level, nullptr);
    return *stage;
  }

  void frame() {
    screen.clear();
    stage->advance(FRAME);
    stage->render();
  }

  // Frames until the condition holds, at most limit; whether it came to hold.
  bool until(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit && !condition(); ++i) frame();
    return condition();
  }

  // Whether the whole of the player's box lies on the screen the camera shows: 2 x 2
  // screen units around its centre.
  bool playerInView() const {
    ViewPort view;
    stage->camera().getViewPort(&view);
    const BoundingBox box = stage->player()->getBoundingBox();
    constexpr float SLACK = 0.001f;
    return box.x >= view.x - 1.0f - SLACK && box.x + box.width <= view.x + 1.0f + SLACK &&
           box.y <= view.y + 1.0f + SLACK && box.y - box.height >= view.y - 1.0f - SLACK;
  }

  std::string where() const {
    ViewPort view;
    stage->camera().getViewPort(&view);
    std::ostringstream text;
    text << "player " << Describe(stage->player()->getBoundingBox()) << ", camera centre (" << view.x << ", "
         << view.y << ")";
    return text.str();
  }

  // Through the doorway with this id of the current room, by up, to the room behind.
  void goThroughDoor(const std::string& id, const std::string& level) {
    const Surface* door = stage->room()->genericPortalById(id);
    stage->player()->setPosition(Vector2(door->body->bb.x, door->body->bb.y));
    ASSERT_TRUE(until([&] { return !stage->player()->inAir(); }, 2 * SECOND));
    stage->actionKeyPressed(InputAction::Up);
    frame();
    stage->actionKeyReleased(InputAction::Up);
    ASSERT_TRUE(until([&] { return stage->room()->file() == level && stage->transition() == nullptr; }, 5 * SECOND))
        << "through " << id;
  }
};

TEST_F(SamplePlayTest, WalkingRightThroughARoomTheCameraKeepsThePlayerInView) {
  for (const std::string& level : {Sample::MARKET_LEVEL, Sample::TRAINING_LEVEL, Sample::END_SHRINE_LEVEL,
                                   Sample::CAVERN_LEVEL, Sample::PUZZLES_LEVEL}) {
    SCOPED_TRACE(level);
    Tests::Recorder<Event::GameOver> deaths(&events);
    GameStage& stage = start(level);
    ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
    stage.actionKeyPressed(InputAction::Right);
    for (int i = 0; i < 5 * SECOND && deaths.received.empty(); ++i) {
      frame();
      ASSERT_TRUE(playerInView()) << "frame " << i << ": " << where();
    }
    stage.actionKeyReleased(InputAction::Right);
  }
}

TEST_F(SamplePlayTest, ARoomThatShowsCreaturesOrTrapsLetsAPlayerStandAndLook) {
  // Where a game started in the room puts the player, and where its doorway from the
  // cavern does; a second ticks by the script's own clocks, and 20 of them pass untouched.
  for (const Sample::ShowcaseDoor& door : Sample::ShowcaseDoors()) {
    SCOPED_TRACE(door.level);
    {
      Tests::Recorder<Event::GameOver> deaths(&events);
      start(door.level);
      for (int i = 0; i < 20 * SECOND && deaths.received.empty(); ++i) frame();
      EXPECT_TRUE(deaths.received.empty()) << "standing where the game starts in it: " << where();
    }
    {
      GameStage& stage = start(Sample::CAVERN_LEVEL);
      ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
      goThroughDoor(door.cavernDoor, door.level);
      Tests::Recorder<Event::GameOver> deaths(&events);
      for (int i = 0; i < 20 * SECOND && deaths.received.empty(); ++i) frame();
      EXPECT_TRUE(deaths.received.empty()) << "standing at the doorway from the cavern: " << where();
      goThroughDoor(door.roomDoor, Sample::CAVERN_LEVEL);
    }
  }
}

TEST_F(SamplePlayTest, WalkingRightFromThePuzzleRoomsSpawnAPlayerStopsUnhurtBeforeItsForceFields) {
  Tests::Recorder<Event::GameOver> deaths(&events);
  GameStage& stage = start(Sample::PUZZLES_LEVEL);
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
  const int hp = stage.player()->health().getHitPoints();
  stage.actionKeyPressed(InputAction::Right);
  for (int i = 0; i < 3 * SECOND; ++i) frame();
  EXPECT_TRUE(deaths.received.empty()) << where();
  EXPECT_EQ(stage.player()->health().getHitPoints(), hp) << where();
}

TEST_F(SamplePlayTest, FromTheStartRoomsPortalThePlayerWalksTheCavernToTheVaultDoorAndBackOffItsLeftEdge) {
  Tests::Recorder<Event::GameOver> deaths(&events);
  const Tests::LogCapture log;
  // Arrived from the start room: standing at the cavern's west edge.
  GameStage& stage = start(Sample::CAVERN_LEVEL);
  stage.player()->setPosition(Vector2(-0.9f, -0.2f));
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
  const Surface* door = stage.room()->genericPortalById(Sample::CAVERN_DOOR);
  stage.actionKeyPressed(InputAction::Right);
  EXPECT_TRUE(until([&] { return stage.player()->getBoundingBox().x >= door->body->bb.x; }, 15 * SECOND))
      << "held up on the way east: " << where();
  stage.actionKeyReleased(InputAction::Right);
  EXPECT_TRUE(deaths.received.empty());
  stage.actionKeyPressed(InputAction::Left);
  EXPECT_TRUE(until([&] { return stage.room()->file() == profile->checkpointArea() || !deaths.received.empty(); },
                    20 * SECOND))
      << "held up on the way back west: " << where();
  stage.actionKeyReleased(InputAction::Left);
  EXPECT_TRUE(deaths.received.empty());
  EXPECT_EQ(log.count("[error]"), 0);
}


TEST_F(SamplePlayTest, AHeldJumpFromTheFloorClearsEachStartRoomWallWithRoomToSpare) {
  // On the floor beside a wall, on either side: walking at it stops there, and space held
  // from the floor carries the player over its top with at least half a cell to spare (the
  // top of the player's rise against the wall's top). East of the east wall is the room's
  // last column, where a player from the cavern arrives.
  constexpr float CELL_WIDTH = 0.08f, CELL_HEIGHT = 2.0f / 15.0f, FLOOR_TOP = -0.6f, EPSILON = 0.001f;
  for (int column : Sample::START_WALL_COLUMNS)
    for (int direction : {1, -1}) {
      SCOPED_TRACE("the wall in column " + std::to_string(column) + (direction > 0 ? ", from the west" : ", from the east"));
      GameStage& stage = start(profile->checkpointArea());
      TilePhysicsEngine& physics = *stage.room()->physics();
      const float left = -1.0f + column * CELL_WIDTH, right = left + CELL_WIDTH;
      // Its top: the stones stacked on the floor in its column.
      float top = FLOOR_TOP;
      for (bool stacked = true; stacked;) {
        stacked = false;
        for (const auto& [key, body] : physics.staticBodies())
          if (body->bb.x < right - EPSILON && body->bb.x + body->bb.width > left + EPSILON &&
              std::abs(body->bb.y - body->bb.height - top) < EPSILON) {
            top = body->bb.y;
            stacked = true;
          }
      }
      ASSERT_GT(top, FLOOR_TOP + CELL_HEIGHT) << "no wall there";

      Player& player = *stage.player();
      const float width = player.getBoundingBox().width;
      player.setPosition(Vector2(direction > 0 ? left - EPSILON - width : right + EPSILON, -0.3f));
      ASSERT_TRUE(until([&] { return !player.inAir(); }, 2 * SECOND));
      // The platform rides between the walls: on their inner sides the player waits until it
      // has gone by, as a player would.
      const auto clearOverhead = [&] {
        const BoundingBox box = player.getBoundingBox();
        for (const auto& [key, body] : physics.dynamicBodies())
          if (body->interactionType == 7 && body->bb.x < box.x + box.width + CELL_WIDTH / 2 &&
              body->bb.x + body->bb.width > box.x - CELL_WIDTH / 2)
            return false;
        return true;
      };
      ASSERT_TRUE(until(clearOverhead, 10 * SECOND));
      const auto past = [&] {
        const BoundingBox box = player.getBoundingBox();
        return direction > 0 ? box.x >= right : box.x + box.width <= left;
      };
      const InputAction toward = direction > 0 ? InputAction::Right : InputAction::Left;
      stage.actionKeyPressed(toward);
      for (int i = 0; i < SECOND / 2; ++i) frame();
      EXPECT_FALSE(past()) << "walked over it without a jump";

      stage.actionKeyPressed(InputAction::Jump);
      frame();
      float rise = FLOOR_TOP;
      ASSERT_TRUE(until([&] {
        const BoundingBox box = player.getBoundingBox();
        rise = std::max(rise, box.y - box.height);
        return !player.inAir();
      }, 2 * SECOND)) << where();
      stage.actionKeyReleased(InputAction::Jump);
      stage.actionKeyReleased(toward);
      EXPECT_TRUE(past()) << "the jump did not clear it: " << where();
      EXPECT_GE(rise - top, CELL_HEIGHT / 2) << "the rise topped the wall by " << (rise - top) / CELL_HEIGHT << " cells";
    }
}

} // namespace
} // namespace Velkor
