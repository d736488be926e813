#include "physics/physicsservice.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <unordered_map>

using namespace Velkor;
using namespace Velkor::Tests;

namespace {

// A small room: a tiled floor with its top at y -0.5, a one-way platform and a lift above
// it, and a pool of water on the floor. The player-like box walks through all of it.
class RoomScenario : public ::testing::Test {
protected:
  static constexpr float FLOOR_TOP = -0.5f;
  static constexpr float EPS = 1e-5f;

  RoomScenario() {
    properties["FLOOR"].signal = Physics::SIGNAL_ON;
    properties["ONE_WAY"].type = Physics::SOFT_COLLIDER;
    properties["LIFT"] = {};
    properties["WATER"].resolve = false;

    engine = std::make_unique<TilePhysicsEngine>();
    const auto add = [&](const char* key, BoundingBox box, int physicsOverride, PhysicalProperties** slot) {
      PhysicsService::RegisterBody(properties[key], engine.get(), {box, 0.0f, 0, physicsOverride, slot});
    };
    floor.resize(10, nullptr);
    for (int i = 0; i < 10; ++i) add("FLOOR", {-1.0f + 0.2f * i, FLOOR_TOP, 0.2f, 0.2f}, 0, &floor[i]);
    add("ONE_WAY", {-0.8f, 0.0f, 0.4f, 0.05f}, 0, &oneWay);
    add("LIFT", {0.3f, 0.0f, 0.4f, 0.05f}, 1, &lift);
    add("WATER", {-0.3f, -0.2f, 0.5f, 0.3f}, 0, &water);

    // What the objects built on these bodies set up.
    for (PhysicalProperties* tile : floor) tile->owner = &floorOwner;
    oneWay->collisionMode = Physics::TOP_FACE;
    lift->resolveStatic = false;
    water->isLiquidOrGas = true;
    water->viscosity = 2.0f;

    box.interactionType = Physics::PLAYER_BODY;
    box.owner = &boxOwner;
    box.bb = {-0.65f, -0.3f, 0.1f, 0.1f};
    engine->addNonOwnedProperty(&box);
  }

  void place(float x, float bottom, Vector2 velocity = {}) {
    box.bb = {x, bottom + box.bb.height, box.bb.width, box.bb.height};
    box.velocity = velocity;
  }

  std::unordered_map<std::string, SurfaceProperty> properties;
  std::vector<PhysicalProperties*> floor;
  PhysicalProperties* oneWay = nullptr;
  PhysicalProperties* lift = nullptr;
  PhysicalProperties* water = nullptr;
  RecordingCollider floorOwner;
  RecordingCollider boxOwner;
  PhysicalProperties box;
  std::unique_ptr<TilePhysicsEngine> engine;
};

TEST_F(RoomScenario, FallLandJumpDropRideAndSwim) {
  // Falls from rest.
  engine->stepSimulation(0.01);
  EXPECT_FLOAT_EQ(box.velocity.y, -0.08f);
  EXPECT_NEAR(box.bb.y, -0.3004f, 1e-6);

  // Lands with its bottom on the floor's top; both owners hear of it.
  engine->stepSimulation(0.5);
  EXPECT_NEAR(Bottom(box.bb), FLOOR_TOP, EPS);
  EXPECT_EQ(box.velocity.y, 0.0f);
  ASSERT_FALSE(boxOwner.hits.empty());
  const auto [self, tile] = boxOwner.hits.back();
  EXPECT_EQ(self, &box);
  EXPECT_TRUE(floorOwner.hit(tile, &box));

  // Jumps up through the one-way platform and lands on it.
  box.velocity.y = 3.0f;
  engine->stepSimulation(0.8);
  EXPECT_NEAR(Bottom(box.bb), oneWay->bb.y, EPS);
  EXPECT_EQ(box.velocity.y, 0.0f);

  // Drops through it when asked, back to the floor.
  box.dropDown = true;
  engine->stepSimulation(0.5);
  EXPECT_NEAR(Bottom(box.bb), FLOOR_TOP, EPS);
  EXPECT_FALSE(box.dropDown);

  // Rides the lift going down.
  lift->velocity = {0.0f, -1.0f};
  place(0.45f, lift->bb.y + 0.05f, {0.0f, -2.0f});
  engine->stepSimulation(0.2);
  EXPECT_TRUE(engine->isAttachedToNode(&box));
  EXPECT_FLOAT_EQ(box.carriedVelocity.y, -1.0f);
  EXPECT_EQ(box.velocity.y, 0.0f);
  EXPECT_NEAR(Bottom(box.bb), lift->bb.y - 0.0025f, EPS);
  const float liftBefore = lift->bb.y;
  const float boxBefore = box.bb.y;
  engine->stepSimulation(0.01);
  EXPECT_NEAR(box.bb.y - boxBefore, lift->bb.y - liftBefore, EPS);
  EXPECT_NEAR(lift->bb.y - liftBefore, -0.01f, EPS);

  // Walks at half speed in the water.
  place(-0.2f, FLOOR_TOP, {1.0f, 0.0f});
  engine->stepSimulation(0.01);
  EXPECT_FLOAT_EQ(box.viscosity, 2.0f);
  const float x = box.bb.x;
  engine->stepSimulation(0.01);
  EXPECT_NEAR(box.bb.x - x, 0.005f, 1e-6);
  EXPECT_NEAR(Bottom(box.bb), FLOOR_TOP, EPS);
}

} // namespace
