#include <gtest/gtest.h>

#include "app/exceptions.h"
#include "app/poolallocator.h"
#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "player/player.h"
#include "render/surface.h"
#include "support/playerharness.h"
#include "world/gamestage.h"
#include "world/playablearea.h"

namespace Velkor {
namespace {

const std::string LEVEL = "test/room.level";

class GameStageTest : public ::testing::Test {
protected:
  GameStageTest() {
    content.addResource("TILE");
    for (int gx = -10; gx <= 10; ++gx) level.place("TILE", static_cast<float>(gx), -3.0f);
    level.setBounds(-40.0f, 40.0f, -25.0f, 25.0f);
    content.profile->checkpointArea(LEVEL, -0.2f, 0.5f);
  }

  // The stage reads its room from the level file, as the game does.
  std::unique_ptr<GameStage> start(const std::string& at = LEVEL) {
    Content::WriteLevel(".", level.data.levelName, 0, level.data);
    return std::make_unique<GameStage>(nullptr, content.profile.get(), &content.context, at, nullptr);
  }

  Tests::PlayerHarness content;
  Content::LevelBuilder level{LEVEL};
};

TEST_F(GameStageTest, ThePlayerFallsToTheFloorAndTakesTheGameActions) {
  auto stage = start();
  Player* player = stage->player();
  EXPECT_EQ(player->currentlyIn(), LEVEL);
  EXPECT_FLOAT_EQ(player->position().x, -0.2f) << "started in its checkpoint room";
  for (int i = 0; i < 60; ++i) stage->advance(1.0 / 60);
  EXPECT_FALSE(player->inAir());

  stage->actionKeyPressed(InputAction::Right);
  EXPECT_TRUE(player->hasInputBit(static_cast<int>(InputAction::Right)));
  for (int i = 0; i < 30; ++i) stage->advance(1.0 / 60);
  EXPECT_NEAR(player->position().x, -0.2f + 0.3f, 0.02f);
  stage->actionKeyReleased(InputAction::Right);
  EXPECT_FALSE(player->hasInputBit(static_cast<int>(InputAction::Right)));

  stage->actionKeyPressed(InputAction::Jump);
  content.events.publish(Event::ReleaseInputKeys{});
  EXPECT_FALSE(player->hasInputBit(static_cast<int>(InputAction::Jump)));
}

TEST_F(GameStageTest, AGameStartedAwayFromItsCheckpointBeginsAtTheOrigin) {
  level.data.levelName = "test/other.level";
  auto stage = start("test/other.level");
  EXPECT_EQ(stage->player()->position().x, 0.0f);
  EXPECT_EQ(stage->player()->position().y, 0.0f);
}

TEST_F(GameStageTest, AStageWhoseRoomCannotBeBuiltLeavesThePoolAsItFoundIt) {
  SurfaceProperty enemy;
  enemy.type = 6; // no behaviour: the room refuses to build
  content.addResource("NO-BEHAVIOUR", 16, 16, enemy);
  level.place("NO-BEHAVIOUR", 0, 0);
  PoolAllocator<Surface>& pool = PoolAllocator<Surface>::get();
  const uint64_t used = pool.bytesUsed();
  EXPECT_THROW(start(), EntityException);
  EXPECT_EQ(pool.bytesUsed(), used);
}

} // namespace
} // namespace Velkor
