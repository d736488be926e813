// The sample rooms played as a player meets them: the real stage, player script, physics
// and Lua on the generated content, headless, driven by the player's keys.
#include "core/events.h"
#include "gameplay/player/player.h"
#include "gameplay/player/playerkeys.h"
#include "render/camera.h"
#include "render/surface.h"
#include "physics/phys.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/creditscontent.h"
#include "samplecontent/enemies.h"
#include "samplecontent/puzzles.h"
#include "samplecontent/rooms.h"
#include "samplecontent/tradecontent.h"
#include "support/logcapture.h"
#include "support/recorder.h"
#include "ui/samplestagefixture.h"
#include "world/playablearea.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace Velkor
