/*
 * Checks the engine's box and ray casts, directly, from inside a collision callback and through
 * the PhysicsQuery wrapper. Three static blocks stand in a row, and casts are expected to report
 * the plain ones while leaving out the dynamic stopper, removed bodies and the caller.
 */
#include "physics/physicsquery.h"
#include "physics/tilephysicsengine.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <set>

using namespace Velkor;
using namespace Velkor::Tests;

namespace {

// Three bodies straddling y = 0 along the x axis, one of them a dynamic stopper.
class QueryTest : public ::testing::Test {
protected:
  // Must be declared before the blocks, because their initialisers register them with it in
  // declaration order.
  TilePhysicsEngine engine;
  PhysicalProperties* near = AddBlock(engine, {0.2f, 0.1f, 0.1f, 0.2f});
  // Lies between the other two, so every cast that reaches far also passes over it; its absence
  // from the expected sets is deliberate.
  PhysicalProperties* stopper = AddBlock(engine, {0.4f, 0.1f, 0.1f, 0.2f}, Physics::DYN_STOPPER);
  PhysicalProperties* far = AddBlock(engine, {0.7f, 0.1f, 0.1f, 0.2f});

  // Makes the comparisons independent of the order in which a cast lists its bodies.
  static std::set<PhysicalProperties*> AsSet(const std::list<PhysicalProperties*>& found) {
    return {found.begin(), found.end()};
  }
};

TEST_F(QueryTest, BoxCastTable) {
  struct Case {
    const char* name;
    BoundingBox box;
    // Passes near as the caller, which the cast skips; otherwise the caller is null and nobody is
    // skipped.
    bool excludeNear;
    std::set<PhysicalProperties*> expected;
  } cases[] = {
    {"around the near body", {0.15f, 0.2f, 0.2f, 0.4f}, false, {near}},
    {"touching the near body's edge", {0.3f, 0.1f, 0.1f, 0.2f}, false, {}},
    {"everything", {-1, 1, 2, 2}, false, {near, far}},
    {"everything but the caller", {-1, 1, 2, 2}, true, {far}},
    {"the zeroed box", BoundingBox::ZeroedBox, false, {}},
    {"outside the world", {20, 1, 2, 2}, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsSet(engine.boxCast(c.excludeNear ? near : nullptr, c.box)), c.expected) << c.name;
  }
}

// A body must be within the broad phase and also be crossed by the line. From (0.25, 0.5) straight
// down, length 1 reaches y 0 and meets near's top at 0.1, but length 0.6 stops at 0.2. The
// horizontal ray at y 0.2 has the length to reach the blocks, yet passes above them.
TEST_F(QueryTest, RayCastTable) {
  struct Case {
    const char* name;
    Vector2 origin;
    Vector2 direction;
    float length;
    bool excludeNear;
    std::set<PhysicalProperties*> expected;
  } cases[] = {
    // The broad phase is centred on the origin, so a ray reaches only half its length.
    {"length 1 reaches x 0.5", {0, 0}, {1, 0}, 1, false, {near}},
    {"length 2 reaches x 1", {0, 0}, {1, 0}, 2, false, {near, far}},
    {"direction is normalised", {0, 0}, {5, 0}, 2, false, {near, far}},
    {"the caller is skipped", {0, 0}, {1, 0}, 2, true, {far}},
    {"pointing away", {0, 0}, {-1, 0}, 2, false, {}},
    {"line passes beside", {0, 0}, {1, 1}, 1, false, {}},
    {"straight down through", {0.25f, 0.5f}, {0, -1}, 1, false, {near}},
    {"broad phase stops short of it", {0.25f, 0.5f}, {0, -1}, 0.6f, false, {}},
    {"horizontal ray above the bodies", {0, 0.2f}, {1, 0}, 4, false, {}},
    {"zero direction", {0, 0}, {0, 0}, 1, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsSet(engine.rayCast(c.excludeNear ? near : nullptr, c.origin, c.direction, c.length)), c.expected)
      << c.name;
  }
}

TEST_F(QueryTest, RemovedBodiesAreNeverFound) {
  PhysicalProperties* faller = AddFaller(engine, {0.45f, 0.1f, 0.1f, 0.2f});
  // One static and one dynamic body are only flagged; no step runs, so the casts themselves must
  // honour the flag.
  for (PhysicalProperties* body : {far, faller}) body->removed = true;
  // The second round shows that a cast leaves nothing behind that changes the next one.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(AsSet(engine.boxCast(nullptr, {-1, 1, 2, 2})), std::set<PhysicalProperties*>{near}) << round;
    EXPECT_EQ(AsSet(engine.rayCast(nullptr, {0, 0}, {1, 0}, 2)), std::set<PhysicalProperties*>{near}) << round;
  }
}

TEST_F(QueryTest, CastsInsideCallbacksLeaveTheStepAlone) {
  PhysicalProperties* body = AddFaller(engine, {0.2f, 0.3f, 0.1f, 0.1f});
  RecordingCollider owner;
  body->owner = &owner;
  std::list<PhysicalProperties*> seen;
  // Casts while the step is still resolving this very contact, which must disturb neither the
  // landing nor the cast's own result.
  owner.onHit = [&](PhysicalProperties* self, PhysicalProperties*) { seen = engine.boxCast(self, {-1, 1, 2, 2}); };
  // Unhindered, the body would fall at least 0.5 in this step, but near's top is only 0.1 below
  // it, so the contact is certain.
  body->velocity.y = -10;
  engine.stepSimulation(0.05);
  EXPECT_NEAR(Bottom(body->bb), 0.1f, 1e-6);  // landed on the near body
  EXPECT_EQ(AsSet(seen), (std::set<PhysicalProperties*>{near, far}));
}

TEST_F(QueryTest, PhysicsQueryForwardsOnlyOnceAnEngineIsSet) {
  PhysicsQuery query;
  // Without an engine both casts give an empty list instead of failing.
  EXPECT_TRUE(query.boxCast(nullptr, {-1, 1, 2, 2}).empty());
  EXPECT_TRUE(query.rayCast(nullptr, {0, 0}, {1, 0}, 2).empty());
  query.setEngine(&engine);
  EXPECT_EQ(AsSet(query.boxCast(nullptr, {-1, 1, 2, 2})), (std::set<PhysicalProperties*>{near, far}));
  EXPECT_EQ(AsSet(query.rayCast(far, {0, 0}, {1, 0}, 2)), std::set<PhysicalProperties*>{near});
}

} // namespace
