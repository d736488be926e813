// The sample rooms played as a player meets them: the real stage, player script, physics
// and Lua on the generated content, headless, driven by the player's keys.
#include "core/events.h"
#include "gameplay/player/playerkeys.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/creditscontent.h"
#include "samplecontent/enemies.h"
#include "samplecontent/puzzles.h"
#include "samplecontent/rooms.h"
#include "samplecontent/sampleplay.h"
#include "samplecontent/tradecontent.h"
#include "support/logcapture.h"
#include "support/recorder.h"

#include <gtest/gtest.h>

#include <string>

namespace Velkor {
namespace {

using Tests::SamplePlayTest;

constexpr int SECOND = SamplePlayTest::SECOND;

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
