// Coming back into the sample start room as a player does: Continue after a checkpoint, the
// restart after a death, and its left edge.
#include "gameplay/objects/checkpoint.h"
#include "gameplay/player/player.h"
#include "render/surface.h"
#include "samplecontent/tradecontent.h"
#include "scriptvalues/scriptevents.h"
#include "support/samplestage.h"

#include <gtest/gtest.h>

namespace Velkor {
namespace {

const std::string START = "duskspire/c01.level";
constexpr float NEAR = 0.01f;

class SampleRestartTest : public Tests::SampleStageTest {
protected:
  // The room's objects of that class, in the order of their ids.
  template <typename T>
  std::vector<T*> objects() const {
    std::vector<T*> found;
    for (int id = 0; id < 4096; ++id)
      if (T* object = dynamic_cast<T*>(stage->room()->objectById(id))) found.push_back(object);
    return found;
  }

  const BoundingBox& boxOf(const InteractiveObject* object) const {
    return stage->room()->surfaceOf(object)->body->bb;
  }

  // The surface drawn with that resource; null when there is none.
  const Surface* surfaceNamed(const std::string& resource) const {
    for (int id = 0; id < 4096; ++id) {
      const InteractiveObject* object = stage->room()->objectById(id);
      const Surface* surface = object != nullptr ? stage->room()->surfaceOf(object) : nullptr;
      if (surface != nullptr && surface->resourceName == resource) return surface;
    }
    return nullptr;
  }

  bool standing() const { return !stage->player()->inAir(); }

  // The player stands on the floor in front of the checkpoint, and the camera shows it.
  void expectStandingAt(const BoundingBox& checkpoint) {
    ASSERT_TRUE(until([&] { return standing(); }, 120)) << "the player never lands";
    frames(60);
    const BoundingBox player = stage->player()->getBoundingBox();
    EXPECT_TRUE(standing());
    EXPECT_NEAR(player.y - player.height, checkpoint.y - checkpoint.height, NEAR) << "on the checkpoint's floor";
    EXPECT_GT(player.x, checkpoint.x);
    EXPECT_LT(player.x + player.width, checkpoint.x + checkpoint.width);
    ViewPort view;
    stage->camera().getViewPort(&view);
    EXPECT_LT(std::abs(player.x - view.x), 1.0f);
    EXPECT_LT(std::abs(player.y - view.y), 1.0f);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
};

TEST_F(SampleRestartTest, ContinueAndTheRestartAfterADeathStandThePlayerOnTheFloorAtTheCheckpoint) {
  start(START);
  ASSERT_TRUE(until([&] { return standing(); }, 120));
  std::vector<Checkpoint*> checkpoints = objects<Checkpoint>();
  ASSERT_EQ(checkpoints.size(), 2u);
  // The unlit one, by the town gate.
  Checkpoint* gateSide = nullptr;
  for (Checkpoint* checkpoint : checkpoints)
    if (!stage->room()->surfaceOf(checkpoint)->body->activated) gateSide = checkpoint;
  ASSERT_NE(gateSide, nullptr);
  const BoundingBox at = boxOf(gateSide);
  stage->player()->setPosition(Vector2(at.x + at.width / 2, at.y - at.height + 0.21f));
  ASSERT_TRUE(until([&] { return profile->spawnPosition().x != 0.0f; }, 30)) << "the checkpoint takes no note";
  EXPECT_EQ(profile->checkpointArea(), START);

  // Closing the game and Continue: the stage starts anew in the checkpoint's room.
  start(profile->checkpointArea());
  expectStandingAt(at);
  // The gate beside it stands on the same floor, all of it above.
  const Surface* gate = surfaceNamed(Sample::TOWN_GATE);
  ASSERT_NE(gate, nullptr);
  EXPECT_NEAR(gate->body->bb.y - gate->body->bb.height, at.y - at.height, NEAR);

  // A death, and the game starts again from the checkpoint.
  Tests::GameOverCount over(&events);
  events.publish(Event::PlayerDied{});
  ASSERT_EQ(over.count, 1);
  start(profile->checkpointArea());
  expectStandingAt(at);
}

TEST_F(SampleRestartTest, TheStartRoomsLeftEdgeHoldsThePlayerIn) {
  start(START);
  ASSERT_TRUE(until([&] { return standing(); }, 120));
  const Bounds bounds = stage->room()->levelBounds();
  stage->actionKeyPressed(InputAction::Left);
  for (int i = 0; i < 300; ++i) {
    frame();
    ASSERT_GE(stage->player()->getBoundingBox().x, bounds.minX - NEAR) << "frame " << i;
  }
  stage->actionKeyReleased(InputAction::Left);
  EXPECT_TRUE(standing());
  const float held = stage->player()->getBoundingBox().x;
  stage->actionKeyPressed(InputAction::Right);
  frames(60);
  stage->actionKeyReleased(InputAction::Right);
  EXPECT_GT(stage->player()->getBoundingBox().x, held + 0.3f) << "walking right leads back";
}

} // namespace
} // namespace Velkor
