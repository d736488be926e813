/*
 * Checks the tile physics engine through small worlds built by hand and compared with worked-out
 * numbers. Tests register bodies through the engine or the recorder helpers, give some of them a
 * RecordingCollider as owner, then call stepSimulation or a single stage such as detailedResolve,
 * and read back boxes, velocities, engine sets and recorded hits. A sub-step first integrates a
 * body and then looks for its pairs, so a value set by a pair pass is felt in the next
 * integration. In a box, y is the top edge and height reaches downward. Engines are local to a
 * test, but the body pool is shared by the process, so pool figures are compared with a count
 * taken beforehand.
 */
#include "physics/tilephysicsengine.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Velkor;
using namespace Velkor::Tests;

namespace {

// Top face at y = 0 and underside at y = -0.2, so the bottom of a body resting on it is at 0.
const BoundingBox FLOOR{-1, 0, 2, 0.2f};

// Goes through boxCast, so a body that casts skip counts as absent even if a node still holds it.
// The null first argument means no body is left out of the result. The area is a little inside the
// region's 15-unit edges.
bool InTree(TilePhysicsEngine& engine, PhysicalProperties* body) {
  for (PhysicalProperties* found : engine.boxCast(nullptr, {-14.9f, 14.9f, 29.8f, 29.8f})) {
    if (found == body) return true;
  }
  return false;
}

// Whether the tree itself holds the body, whatever the casts make of it.
bool HeldByTree(const TilePhysicsEngine& engine, PhysicalProperties* body) {
  QuadTree<PhysicalProperties*>::ResultSet held;
  engine.tree().query({-14.9f, 14.9f, 29.8f, 29.8f}, &held, true);
  return held.count(body) > 0;
}

TEST(PhysicsRegistration, RecordsStartWithTheirDefaults) {
  TilePhysicsEngine engine;
  PhysicalProperties* body = engine.getIndexedProperty(Physics::STATIC);
  EXPECT_EQ(engine.staticBodies().count(body), 1u);
  // The argument picked the set the record went into; the record's own type keeps its default
  // until the caller writes it.
  EXPECT_EQ(body->physicsType, Physics::DYNAMIC);  // left for the caller to set
  EXPECT_EQ(body->interactionType, 0);
  EXPECT_EQ(body->collisionMode, 15);
  EXPECT_TRUE(body->gravity);
  EXPECT_TRUE(body->needsUpdate);
  EXPECT_FALSE(body->affectedByDynamicStoppers);
  EXPECT_EQ(body->bb, BoundingBox::ZeroedBox);
  EXPECT_FLOAT_EQ(body->g, -8.0f);
  EXPECT_FLOAT_EQ(body->maxSpeedDown, 3.8f);
  EXPECT_FLOAT_EQ(body->viscosity, 1.0f);

  // The same pointer must come back both as the return value and through the out parameter.
  PhysicalProperties* out = nullptr;
  PhysicalProperties* solid = engine.registerCollisionProperties(Physics::DYNAMIC, 5, 3, 1, 2.0f, 4.0f, {0, 1, 1, 1},
                                                                 false, true, false, 0, &out);
  EXPECT_EQ(out, solid);
  EXPECT_EQ(engine.dynamicBodies().count(solid), 1u);
  // Registration turned this on: the bare record above starts with it false.
  EXPECT_TRUE(solid->affectedByDynamicStoppers);
  EXPECT_EQ(solid->interactionType, 5);
  EXPECT_EQ(solid->behaviour, 3);
  EXPECT_EQ(solid->signal, 1);
  EXPECT_FLOAT_EQ(solid->mass, 2.0f);
  EXPECT_FLOAT_EQ(solid->baseDamage, 4.0f);
  EXPECT_FALSE(solid->gravity);
  EXPECT_TRUE(solid->activated);
  EXPECT_FALSE(solid->resolveDynamic);
  // Found without a step, unlike the zones of the next test, which wait for their first
  // integration.
  EXPECT_TRUE(InTree(engine, solid));
}

// The argument before the out pointer is the level kind. Kind 7 replaces the given interaction
// type 12 with EDGE_PORTAL and kind 8 with CAMERA_SNAP, while the third body becomes a zone
// through its interaction type 42 with kind 0.
TEST(PhysicsRegistration, LevelKindsMakeZonesThatEnterTheTreeWhenIntegrated) {
  TilePhysicsEngine engine;
  PhysicalProperties *portal = nullptr, *snap = nullptr, *direct = nullptr;
  engine.registerCollisionProperties(Physics::STATIC, 12, 0, 0, 0, 0, {0, 1, 0.5f, 0.5f}, false, false, true, 7, &portal);
  engine.registerCollisionProperties(Physics::STATIC, 12, 0, 0, 0, 0, {1, 1, 0.5f, 0.5f}, false, false, true, 8, &snap);
  engine.registerCollisionProperties(Physics::STATIC, 42, 0, 0, 0, 0, {2, 1, 0.5f, 0.5f}, false, false, true, 0, &direct);
  EXPECT_EQ(portal->interactionType, Physics::EDGE_PORTAL);
  EXPECT_EQ(snap->interactionType, Physics::CAMERA_SNAP);
  // Compared as a vector, so zones must also keep the order they were registered in.
  EXPECT_EQ(engine.zoneBodies(), (std::vector<PhysicalProperties*>{portal, snap, direct}));
  EXPECT_FALSE(InTree(engine, portal));
  engine.stepSimulation(0.01);
  EXPECT_TRUE(InTree(engine, portal));
  EXPECT_TRUE(InTree(engine, direct));
}

TEST(PhysicsRegistration, BodiesOutsideTheRegionAreInNoNode) {
  TilePhysicsEngine engine;
  // Spans x from -15 to -14 and so overlaps the area InTree asks for; a miss therefore comes from
  // the tree refusing it, not from the query.
  PhysicalProperties* onBorder = AddBlock(engine, {-15, 14, 1, 1});
  // Sticks out above the top edge at 15 by 0.0005, which the tree tolerates; its lower part, down
  // to 14.0005, lies in the queried area.
  PhysicalProperties* pokingAbove = AddBlock(engine, {-10, 15.0005f, 1, 1});
  PhysicalProperties* far = AddBlock(engine, {20, 0, 1, 1});
  EXPECT_FALSE(InTree(engine, onBorder));
  EXPECT_TRUE(InTree(engine, pokingAbove));
  EXPECT_TRUE(engine.boxCast(nullptr, {19, 1, 3, 3}).empty());
  // Being in no node does not undo the registration: the engine's set still holds the body.
  EXPECT_EQ(engine.staticBodies().count(far), 1u);
}

TEST(PhysicsRegistration, InteractionOnlyBodiesAreNeverFoundOrStepped) {
  TilePhysicsEngine engine;
  PhysicalProperties* out = nullptr;
  engine.registerInteractionOnly(11, Physics::DYNAMIC, 4, {0, 1, 1, 1}, &out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(engine.interactionBodies().count(out), 1u);
  EXPECT_EQ(out->interactionType, 11);
  EXPECT_EQ(out->behaviour, 4);
  EXPECT_FALSE(out->affectedByDynamicStoppers);
  engine.stepSimulation(0.1);
  // A step of 0.1 would have pulled a dynamic body down; this one keeps its exact box.
  EXPECT_EQ(out->bb, (BoundingBox{0, 1, 1, 1}));
  EXPECT_FALSE(InTree(engine, out));
}

TEST(PhysicsRegistration, NonOwnedBodiesAreSteppedUntilRemovedButStayInTheTree) {
  TilePhysicsEngine engine;
  PhysicalProperties player;
  player.bb = {0, 1, 0.1f, 0.1f};
  engine.addNonOwnedProperty(&player);
  // Adding the same body twice must leave one entry, or it would be integrated twice per sub-step
  // and gain -0.16 instead of -0.08.
  engine.addNonOwnedProperty(&player);
  EXPECT_EQ(engine.nonOwnedBodies().size(), 1u);
  engine.stepSimulation(0.01);
  EXPECT_FLOAT_EQ(player.velocity.y, -0.08f);
  // Removal ends the stepping but does not take the body out of the tree, so casts go on finding
  // it where it stopped.
  engine.removeNonOwnedProperty(&player);
  const BoundingBox before = player.bb;
  engine.stepSimulation(0.01);
  EXPECT_EQ(player.bb, before);
  EXPECT_TRUE(InTree(engine, &player));
}

TEST(PhysicsRegistration, AttachmentKeepsTheFirstParentAndClearsThroughAnyList) {
  TilePhysicsEngine engine;
  PhysicalProperties child, p1, p2;
  engine.attachToNode(&child, &p1);
  // The second attach does not replace the parent, yet it puts the child on p2's list too. That is
  // why clearing p2 detaches the child, and why p1's list is left with an entry for a child
  // already detached.
  engine.attachToNode(&child, &p2);
  EXPECT_TRUE(engine.isAttachedToNode(&child));
  engine.clearAttachedChildrenTo(&p2);
  EXPECT_FALSE(engine.isAttachedToNode(&child));
  engine.clearAttachedChildrenTo(&p1);  // the stale entry does no harm
  EXPECT_FALSE(engine.isAttachedToNode(&child));
}

TEST(PhysicsRegistration, SignalNeedsAnOwner) {
  TilePhysicsEngine engine;
  PhysicalProperties body;
  RecordingCollider owner;
  body.signal = 1;
  EXPECT_FALSE(engine.needsSignal(&body));
  body.owner = &owner;
  EXPECT_TRUE(engine.needsSignal(&body));
  // With an owner present, 2 still asks for no signal, so the test is on the value 1 and not on
  // being nonzero.
  body.signal = 2;
  EXPECT_FALSE(engine.needsSignal(&body));
}

// --- Integration --------------------------------------------------------------------------

TEST(PhysicsIntegration, FreeFallAndSpeedLimits) {
  TilePhysicsEngine engine;
  PhysicalProperties* body = AddFaller(engine, {0, 1, 0.1f, 0.1f});
  engine.stepSimulation(0.01);
  EXPECT_FLOAT_EQ(body->velocity.y, -0.08f);
  // The move uses the mean of the old and new speed: (0 - 0.08) / 2 * 0.01 = -0.0004.
  EXPECT_NEAR(body->bb.y, 1 - 0.0004f, 1e-7);

  // A hundred sub-steps would reach about -8 unchecked; the fall is held at maxSpeedDown, 3.8.
  engine.stepSimulation(1.0);
  EXPECT_FLOAT_EQ(body->velocity.y, -3.8f);
  // The factor scales the downward limit, 3.8 * 0.5 = 1.9, and a body already faster is cut back
  // at once.
  body->speedDownFactor = 0.5f;
  engine.stepSimulation(0.01);
  EXPECT_FLOAT_EQ(body->velocity.y, -1.9f);

  // Upward speed has a limit as well. It stays 3.8 here although speedDownFactor is still 0.5, so
  // the factor does not touch rising.
  body->velocity.y = 10;
  engine.stepSimulation(0.01);
  EXPECT_FLOAT_EQ(body->velocity.y, 3.8f);
}

TEST(PhysicsIntegration, WithoutGravityVelocityIsKeptUnclamped) {
  TilePhysicsEngine engine;
  PhysicalProperties* body = AddFaller(engine, {0, 1, 0.1f, 0.1f});
  body->gravity = false;
  // 5 is above the 3.8 limit, which applies together with gravity; without it the body moves the
  // full 5 * 0.01 = 0.05.
  body->velocity = {0, 5};
  engine.stepSimulation(0.01);
  EXPECT_FLOAT_EQ(body->velocity.y, 5);
  EXPECT_NEAR(body->bb.y, 1.05f, 1e-6);
}

TEST(PhysicsIntegration, FrictionSlowsToZeroAndNeverOvershoots) {
  struct Case {
    // Friction 1 takes 8 * 0.01 = 0.08 off the speed per sub-step. From 1 that leaves 0.92, and
    // from 0.05 it stops at 0 rather than turning to -0.03. Masses 1 and 3 give the same result
    // because mass cancels out; mass 0 leaves the speed as it was.
    float vx, mass, after;
  } cases[] = {{0.05f, 1, 0}, {-0.05f, 1, 0}, {1, 1, 0.92f}, {1, 3, 0.92f}, {-1, 1, -0.92f}, {1, 0, 1}};
  for (const Case& c : cases) {
    TilePhysicsEngine engine;
    PhysicalProperties* body = AddFaller(engine, {0, 1, 0.1f, 0.1f});
    body->friction = 1;
    body->mass = c.mass;
    body->velocity.x = c.vx;
    engine.stepSimulation(0.01);
    EXPECT_FLOAT_EQ(body->velocity.x, c.after) << "vx " << c.vx << " mass " << c.mass;
    EXPECT_FALSE(std::isnan(body->bb.x));
  }
}

TEST(PhysicsIntegration, ViscosityDividesHorizontalMotionAndNonPositiveMeansNone) {
  struct Case {
    // dx is the distance covered in one sub-step at speed 1: 0.01 / 2 = 0.005 for viscosity 2.
    // Zero, negative and NaN values count as 1, so they can neither reverse the motion nor spoil
    // the position.
    float viscosity, dx;
  } cases[] = {{2, 0.005f}, {1, 0.01f}, {0, 0.01f}, {-3, 0.01f}, {NAN, 0.01f}};
  for (const Case& c : cases) {
    TilePhysicsEngine engine;
    PhysicalProperties* body = AddFaller(engine, {0, 1, 0.1f, 0.1f});
    body->resolveOptOut = true;  // keeps the script-given viscosity
    body->viscosity = c.viscosity;
    body->velocity.x = 1;
    engine.stepSimulation(0.01);
    EXPECT_NEAR(body->bb.x, c.dx, 1e-7) << "viscosity " << c.viscosity;
    // Viscosity shortens the move but leaves the velocity alone.
    EXPECT_FLOAT_EQ(body->velocity.x, 1);
  }
}

TEST(PhysicsIntegration, CarriedVelocityMovesOnceAndDownwardRidingFollowsThePlatform) {
  TilePhysicsEngine engine;
  PhysicalProperties* body = AddFaller(engine, {0, 1, 0.1f, 0.1f});
  body->carriedVelocity = {1, -1};
  // Called directly, without a pair pass, so nothing renews the carried velocity between the two
  // calls.
  engine.updateInstantaneousState(body, 0.01);
  // The body's own fall of 0.0004 plus the platform's 1 * 0.01 gives 0.0104. Its own fall speed is
  // then reset to 0, so it rides instead of gathering speed.
  EXPECT_NEAR(body->bb.y, 1 - 0.0104f, 1e-6);
  EXPECT_FLOAT_EQ(body->velocity.y, 0);
  EXPECT_NEAR(body->bb.x, 0.01f, 1e-7);
  // The sideways part is used up by one move and the downward part is kept, which is why the
  // second call leaves x at 0.01.
  EXPECT_FLOAT_EQ(body->carriedVelocity.x, 0);
  EXPECT_FLOAT_EQ(body->carriedVelocity.y, -1);
  engine.updateInstantaneousState(body, 0.01);
  EXPECT_NEAR(body->bb.x, 0.01f, 1e-7);
}

TEST(PhysicsIntegration, StepIsCutIntoSubStepsOfAHundredth) {
  struct Case {
    // The last sub-step takes the remainder: 0.016667 is cut into 0.01 and 0.006667, and 0.025
    // into 0.01, 0.01 and 0.005. A zero or negative time runs no pass.
    double dt;
    size_t passes;
  } cases[] = {{0, 0}, {-1, 0}, {0.01, 1}, {0.016667, 2}, {0.025, 3}};
  for (const Case& c : cases) {
    TilePhysicsEngine engine;
    // The body hangs still inside this sensor, which does not push it, so each pass records
    // exactly one hit and the hit count equals the number of sub-steps.
    PhysicalProperties* sensor = AddBlock(engine, {-1, 1, 2, 2});
    PhysicalProperties* body = AddFaller(engine, {0, 0.5f, 0.1f, 0.1f});
    body->gravity = false;
    sensor->resolveDynamic = false;
    RecordingCollider owner;
    body->owner = &owner;
    engine.stepSimulation(c.dt);
    EXPECT_EQ(owner.hits.size(), c.passes) << "dt " << c.dt;
  }
}

// --- Push-out ----------------------------------------------------------------------------

struct PushCase {
  // A row gives the moving body a, the obstacle b, and the state of a after one call of
  // detailedResolve.
  const char* name;
  BoundingBox a;
  Vector2 velocity;
  InteractionType aType;
  bool dropDown;
  BoundingBox b;
  // A bit mask of b's solid faces: 15 is all four, 2 the top alone, 7 all but the left, and 0
  // none.
  CollisionMode mode;
  InteractionType bType;
  Vector2 bVelocity;
  BoundingBox after;
  Vector2 velocityAfter;
  bool dropDownAfter;
  // Velocity a takes over from a moving platform, to be used by its next integration.
  Vector2 carried;
  // Attachment is expected for the platform moving down, not for the one moving sideways.
  bool attached;
};

// Bottom at 0.09 - 0.1 = -0.01, a hundredth inside FLOOR; LANDED is the same box lifted by that
// hundredth.
const BoundingBox SUNK{0, 0.09f, 0.1f, 0.1f};
const BoundingBox LANDED{0, 0.1f, 0.1f, 0.1f};
// Underside at 0.2 - 0.2 = 0, so a body whose top is at 0.01 has its head a hundredth inside.
const BoundingBox CEILING{-1, 0.2f, 2, 0.2f};
const BoundingBox WALL{0.5f, 1, 0.2f, 2};

// Speed is zeroed where it points into the face that pushed, so a rising body lifted out of a
// floor keeps its speed. A soft platform catches a body that is not rising or dropping and is just
// below its top: a bottom at -0.01 is lifted, one at 0.04 - 0.1 = -0.06 is not. dropDown is
// cleared by landing on a solid floor but survives the way through a soft one. On the platform
// moving down, the body is set 0.0025 below the top.
const PushCase PUSHES[] = {
  {"lands on a floor", SUNK, {0, -1}, 0, false, FLOOR, 15, 0, {}, LANDED, {0, 0}, false, {}, false},
  {"lands on a top-only floor", SUNK, {0, -1}, 0, false, FLOOR, 2, 0, {}, LANDED, {0, 0}, false, {}, false},
  {"landing clears dropDown on a solid floor", SUNK, {0, -1}, 0, true, FLOOR, 15, 0, {}, LANDED, {0, 0}, false, {}, false},
  {"rising keeps its speed on a floor", SUNK, {0, 1}, 0, false, FLOOR, 15, 0, {}, LANDED, {0, 1}, false, {}, false},
  {"head hits a ceiling", {0, 0.01f, 0.1f, 0.1f}, {0, 1}, 0, false, CEILING, 15, 0, {}, {0, 0, 0.1f, 0.1f}, {0, 0}, false, {}, false},
  {"ceiling open from below", {0, 0.01f, 0.1f, 0.1f}, {0, 1}, 0, false, CEILING, 2, 0, {}, {0, 0.01f, 0.1f, 0.1f}, {0, 1}, false, {}, false},
  {"wall met from the left", {0.41f, 0.5f, 0.1f, 0.1f}, {1, 0}, 0, false, WALL, 15, 0, {}, {0.4f, 0.5f, 0.1f, 0.1f}, {0, 0}, false, {}, false},
  {"wall whose left face is open", {0.41f, 0.5f, 0.1f, 0.1f}, {1, 0}, 0, false, WALL, 7, 0, {}, {0.41f, 0.5f, 0.1f, 0.1f}, {1, 0}, false, {}, false},
  {"wall met from the right", {0.69f, 0.5f, 0.1f, 0.1f}, {-1, 0}, 0, false, WALL, 15, 0, {}, {0.7f, 0.5f, 0.1f, 0.1f}, {0, 0}, false, {}, false},
  {"no solid face at all", SUNK, {0, -1}, 0, false, FLOOR, 0, 0, {}, SUNK, {0, -1}, false, {}, false},
  {"an edge portal is never moved", SUNK, {0, -1}, Physics::EDGE_PORTAL, false, FLOOR, 15, 0, {}, SUNK, {0, -1}, false, {}, false},
  {"a camera snap is moved", SUNK, {0, -1}, Physics::CAMERA_SNAP, false, FLOOR, 15, 0, {}, LANDED, {0, 0}, false, {}, false},
  {"rising through a soft platform", SUNK, {0, 1}, 0, false, FLOOR, 2, Physics::SOFT_COLLIDER, {}, SUNK, {0, 1}, false, {}, false},
  {"bottom 0.05 below a soft top", {0, 0.04f, 0.1f, 0.1f}, {0, -1}, 0, false, FLOOR, 2, Physics::SOFT_COLLIDER, {}, {0, 0.04f, 0.1f, 0.1f}, {0, -1}, false, {}, false},
  {"dropping through a soft platform", SUNK, {0, -1}, 0, true, FLOOR, 2, Physics::SOFT_COLLIDER, {}, SUNK, {0, -1}, true, {}, false},
  {"landing on a soft platform", SUNK, {0, -1}, 0, false, FLOOR, 2, Physics::SOFT_COLLIDER, {}, LANDED, {0, 0}, false, {}, false},
  {"landing on a platform moving down", SUNK, {0, -1}, 0, false, FLOOR, 15, 0, {0, -1}, {0, 0.0975f, 0.1f, 0.1f}, {0, 0}, false, {0, -1}, true},
  {"landing on a platform moving sideways", SUNK, {0, -1}, 0, false, FLOOR, 15, 0, {0.5f, 0}, LANDED, {0, 0}, false, {0.5f, 0}, false},
};

TEST(PhysicsPushOut, SideAwarePushOutTable) {
  for (const PushCase& c : PUSHES) {
    // A new engine for each row, since an attachment made by one row would otherwise show up in
    // the next.
    TilePhysicsEngine engine;
    PhysicalProperties a, b;
    a.bb = c.a;
    a.velocity = c.velocity;
    a.interactionType = c.aType;
    a.dropDown = c.dropDown;
    b.bb = c.b;
    b.collisionMode = c.mode;
    b.interactionType = c.bType;
    b.velocity = c.bVelocity;
    engine.detailedResolve(&a, &b, a.bb, b.bb);
    EXPECT_NEAR(a.bb.x, c.after.x, 1e-6) << c.name;
    EXPECT_NEAR(a.bb.y, c.after.y, 1e-6) << c.name;
    // Velocities are compared exactly because they are either set to zero or left untouched;
    // positions are sums and need a tolerance.
    EXPECT_EQ(a.velocity.x, c.velocityAfter.x) << c.name;
    EXPECT_EQ(a.velocity.y, c.velocityAfter.y) << c.name;
    EXPECT_EQ(a.dropDown, c.dropDownAfter) << c.name;
    EXPECT_EQ(a.carriedVelocity.x, c.carried.x) << c.name;
    EXPECT_EQ(a.carriedVelocity.y, c.carried.y) << c.name;
    EXPECT_EQ(engine.isAttachedToNode(&a), c.attached) << c.name;
  }
}

TEST(PhysicsPushOut, CorrectedBoxIsPutOnTheFloor) {
  TilePhysicsEngine engine;
  PhysicalProperties a, floor;
  RecordingCollider owner;
  BoundingBox feet{0, 0.1f, 0.1f, 0.12f};  // reaches 0.04 below the body's own box
  owner.corrected = &feet;
  a.owner = &owner;
  // The body's own bottom, 0.02, is clear of the floor, but the corrected box reaches 0.1 - 0.12 =
  // -0.02. The push-out is measured on the corrected box and applied to the body, 0.12 + 0.02 =
  // 0.14.
  a.bb = {0, 0.12f, 0.1f, 0.1f};
  floor.bb = FLOOR;
  engine.resolveCollision(&a, &floor);
  EXPECT_NEAR(a.bb.y, 0.14f, 1e-6);
}

TEST(PhysicsPushOut, RemovedObstaclesAndDynamicStoppers) {
  TilePhysicsEngine engine;
  PhysicalProperties a, b;
  a.bb = SUNK;
  b.bb = FLOOR;
  b.removed = true;
  engine.resolveCollision(&a, &b);
  EXPECT_EQ(a.bb, SUNK);

  b.removed = false;
  // A dynamic stopper pushes a body only if that body's affectedByDynamicStoppers is set, and a
  // bare record starts with it off.
  b.interactionType = Physics::DYN_STOPPER;
  engine.resolveCollision(&a, &b);
  EXPECT_EQ(a.bb, SUNK);
  a.affectedByDynamicStoppers = true;
  engine.resolveCollision(&a, &b);
  EXPECT_NEAR(a.bb.y, LANDED.y, 1e-6);
}

// A body put down inside a wall (a room change's landing) is placed on the side it came
// from, whichever overlap is smaller, and a walk into the wall then leaves it there.
struct BesideCase {
  const char* name;
  float x;
  // 1 puts the body to the east of the wall, -1 to the west.
  int side;
  // The x the body must not pass. Beside the wall it would span 0.58 to 0.658, so a limit of 0.62
  // refuses the move.
  float limit;
  CollisionMode mode;
  bool second;  // a second wall just east of the first
  // Expected x. When it equals the starting x, the placement was refused or not needed and
  // placeBeside must return false.
  float after;
};

TEST(PhysicsPushOut, ABodyPutDownInAWallStandsOnTheSideItCameFrom) {
  // Two cells high on the floor; the body a little narrower than a cell, as the player.
  const BoundingBox wall{0.5f, 0.16f, 0.08f, 0.16f};
  constexpr float W = 0.078f;
  // In the first row the body spans 0.498 to 0.576: leaving by the west takes 0.076 and by the
  // east 0.082, so a plain shortest push-out would choose the wrong side. The second row mirrors
  // this. With the second wall, which ends at 0.66, the body has to go past both.
  const BesideCase cases[] = {
      {"from the east, more of it in the wall's west half", 0.498f, 1, 1.0f, 15, false, 0.58f},
      {"from the west, more of it in the wall's east half", 0.506f, -1, -1.0f, 15, false, 0.5f - W},
      {"from the east, past two walls", 0.498f, 1, 1.0f, 15, true, 0.66f},
      {"clear of the wall, the floor it stands in is no wall", 0.2f, 1, 1.0f, 15, false, 0.2f},
      {"no room beside it before the limit", 0.504f, 1, 0.62f, 15, false, 0.504f},
      {"the wall's face on that side is open", 0.504f, 1, 1.0f, 15 & ~Physics::RIGHT_FACE, false, 0.504f},
  };
  for (const BesideCase& c : cases) {
    SCOPED_TRACE(c.name);
    TilePhysicsEngine engine;
    AddBlock(engine, FLOOR);
    AddBlock(engine, wall)->collisionMode = c.mode;
    if (c.second) AddBlock(engine, {wall.x + wall.width, wall.y, wall.width, wall.height});
    // Sunk by 0.0004, the depth one sub-step of gravity gives from rest, so the floor overlaps the
    // body too and must not be taken for a wall.
    PhysicalProperties* body = AddFaller(engine, {c.x, 0.12f - 0.0004f, W, 0.12f});
    EXPECT_EQ(engine.placeBeside(body, c.side, c.limit), c.after != c.x);
    EXPECT_NEAR(body->bb.x, c.after, 1e-6);
    if (c.after == c.x) continue;
    // Walking on into the wall for a third of a second.
    for (int frame = 0; frame < 10; ++frame) {
      // Set again each frame because the wall zeroes it. Ten frames at 0.7 would cover about 0.23,
      // more than both walls together, so a wall that let go would show in x.
      body->velocity.x = -0.7f * static_cast<float>(c.side);
      engine.stepSimulation(1.0 / 30);
    }
    EXPECT_NEAR(body->bb.x, c.after, 1e-6) << "the wall holds it on that side";
  }
}

// --- Pair pass ---------------------------------------------------------------------------

TEST(PhysicsPairs, BodyOnAFloorIsPutBackEachSubStep) {
  TilePhysicsEngine engine;
  AddBlock(engine, FLOOR);
  PhysicalProperties* body = AddFaller(engine, LANDED);
  for (int i = 0; i < 10; ++i) {
    // Gravity sinks the body by 0.0004 and the pair pass of the same sub-step lifts it back and
    // clears its speed, so no fall builds up.
    engine.stepSimulation(0.01);
    EXPECT_NEAR(Bottom(body->bb), 0.0f, 1e-6);
    EXPECT_EQ(body->velocity.y, 0.0f);
  }
}

TEST(PhysicsPairs, WhitelistedPairsNeverPushButBothOwnersHearOfThem) {
  for (bool byType : {false, true}) {
    TilePhysicsEngine engine;
    PhysicalProperties* floor = AddBlock(engine, FLOOR);
    PhysicalProperties* body = AddFaller(engine, SUNK);
    RecordingCollider bodyOwner, floorOwner;
    body->owner = &bodyOwner;
    floor->owner = &floorOwner;
    // The floor is met by the body's pass, so its owner hears of the pair only with the signal on;
    // the body's owner needs none.
    floor->signal = Physics::SIGNAL_ON;
    if (byType) {
      body->type = 7;
      // One matching list is enough, on either side: here the floor lists the body's type, below
      // the body lists the floor's behaviour.
      floor->typeWhitelist.insert(7);
    } else {
      floor->behaviour = 3;
      body->behaviourWhitelist.insert(3);
    }
    engine.stepSimulation(0.01);
    EXPECT_LT(body->bb.y, SUNK.y) << "by type " << byType;
    EXPECT_TRUE(bodyOwner.hit(body, floor));
    EXPECT_TRUE(floorOwner.hit(floor, body));
  }
}

TEST(PhysicsPairs, DynamicStopperPushesOnlyBodiesAffectedByIt) {
  TilePhysicsEngine engine;
  PhysicalProperties* stopper = AddBlock(engine, FLOOR, Physics::DYN_STOPPER);
  // The usual switches for pushing are off on both sides, resolveDynamic here and resolveStatic on
  // the affected body, so what holds that body up is the stopper rule alone.
  stopper->resolveDynamic = false;
  PhysicalProperties* affected = AddFaller(engine, {-0.5f, 0.1f, 0.1f, 0.1f});
  PhysicalProperties* unaffected = AddFaller(engine, {0.5f, 0.1f, 0.1f, 0.1f});
  affected->resolveStatic = false;
  unaffected->affectedByDynamicStoppers = false;
  engine.stepSimulation(0.05);
  EXPECT_NEAR(Bottom(affected->bb), 0.0f, 1e-6);
  EXPECT_LT(Bottom(unaffected->bb), -0.001f);
}

TEST(PhysicsPairs, LiquidParametersLastUntilTheNextPass) {
  TilePhysicsEngine engine;
  PhysicalProperties* liquid = AddBlock(engine, {-5, 5, 10, 10});
  liquid->resolveDynamic = false;
  liquid->isLiquidOrGas = true;
  liquid->viscosity = 0;  // a bad script value must not reach the position
  liquid->maxSpeedDown = 0.5f;
  liquid->g = -2;
  PhysicalProperties* body = AddFaller(engine, {0, 0.5f, 0.1f, 0.1f});
  body->velocity.x = 1;
  engine.stepSimulation(0.01);
  // Integration came before the pass, so this sub-step still moved with viscosity 1 and reached x
  // = 0.01. The liquid's values are now on the body, waiting for the next integration.
  EXPECT_FLOAT_EQ(body->viscosity, 0);
  EXPECT_FLOAT_EQ(body->maxSpeedDown, 0.5f);
  EXPECT_FLOAT_EQ(body->g, -2);
  engine.stepSimulation(1.0);
  EXPECT_FLOAT_EQ(body->velocity.y, -0.5f);
  EXPECT_FALSE(std::isnan(body->bb.x));
  // Viscosity 0 counts as none: 0.01 plus one second at speed 1.
  EXPECT_NEAR(body->bb.x, 1.01f, 1e-4);

  // The pass sets the defaults again before any liquid applies, so a body that opts out of both
  // gets -8 and 3.8 back although it is still inside the liquid.
  body->inheritGravity = false;
  body->affectedByLiquids = false;
  engine.stepSimulation(0.01);
  EXPECT_FLOAT_EQ(body->g, -8);
  EXPECT_FLOAT_EQ(body->maxSpeedDown, 3.8f);
}

// --- Changing the world during a step ------------------------------------------------------

TEST(PhysicsWalk, BodiesSpawnedByCallbacksJoinAfterThePass) {
  TilePhysicsEngine engine;
  AddBlock(engine, FLOOR);
  PhysicalProperties* body = AddFaller(engine, SUNK);
  RecordingCollider owner;
  body->owner = &owner;
  std::vector<PhysicalProperties*> spawned;
  PhysicalProperties* zone = nullptr;
  owner.onHit = [&](PhysicalProperties*, PhysicalProperties*) {
    // The callback may run again in later passes; without this guard it would spawn another batch.
    if (!spawned.empty()) return;
    // Enough to rehash the sets being walked.
    for (int i = 0; i < 300; ++i) spawned.push_back(AddFaller(engine, {-10 + 0.05f * i, 5, 0.04f, 0.04f}));
    engine.registerCollisionProperties(Physics::STATIC, 0, 0, 0, 0, 0, {5, 5, 1, 1}, false, false, true, 7, &zone);
  };
  engine.stepSimulation(0.01);
  ASSERT_EQ(spawned.size(), 300u);
  EXPECT_EQ(engine.dynamicBodies().size(), 301u);
  // Zero speed shows that the newcomers were not integrated in the sub-step that created them; the
  // next one gives them their first -0.08.
  for (PhysicalProperties* s : spawned) EXPECT_EQ(s->velocity.y, 0.0f);
  EXPECT_EQ(engine.zoneBodies(), std::vector<PhysicalProperties*>{zone});

  engine.stepSimulation(0.01);
  for (PhysicalProperties* s : spawned) EXPECT_FLOAT_EQ(s->velocity.y, -0.08f);
}

TEST(PhysicsWalk, RemovedBodiesAreFreedAtTheirNextPass) {
  auto& pool = PoolAllocator<PhysicalProperties>::get();
  TilePhysicsEngine engine;
  AddBlock(engine, FLOOR);
  std::vector<PhysicalProperties*> bodies;
  for (int i = 0; i < 20; ++i) bodies.push_back(AddFaller(engine, {-0.95f + 0.09f * i, 0.09f, 0.05f, 0.1f}));
  PhysicalProperties* portal = nullptr;
  // A dynamic zone with a rider attached: freeing it must also drop it from the zone list and
  // release the rider, or both would keep a pointer to a freed block.
  engine.registerCollisionProperties(Physics::DYNAMIC, 0, 0, 0, 0, 0, {5, 5, 1, 1}, false, false, true, 7, &portal);
  PhysicalProperties* rider = AddBlock(engine, {5, 7, 1, 1});
  engine.attachToNode(rider, portal);

  // Objects retire bodies between steps and from callbacks, clearing the owner as they do.
  RecordingCollider owner;
  bodies[0]->owner = &owner;
  owner.onHit = [&](PhysicalProperties* self, PhysicalProperties*) {
    self->removed = true;
    self->owner = nullptr;
    bodies[1]->removed = true;
  };
  bodies[2]->removed = true;
  portal->removed = true;
  // Taken after all registrations, so the difference below counts freed blocks alone.
  const uint64_t used = pool.bytesUsed();

  // Two sub-steps: the callback retires bodies during the first, perhaps after their own turn, and
  // the second reaches them all again and frees them.
  engine.stepSimulation(0.02);
  // 20 fallers and the portal make 21; the portal and bodies 0, 1 and 2 are gone.
  EXPECT_EQ(engine.dynamicBodies().size(), 17u);
  EXPECT_EQ(pool.bytesUsed(), used - 4 * pool.objectSize());
  EXPECT_TRUE(engine.zoneBodies().empty());
  EXPECT_FALSE(engine.isAttachedToNode(rider));
  for (int i = 3; i < 20; ++i) EXPECT_NEAR(Bottom(bodies[i]->bb), 0.0f, 1e-6);
}

// Static bodies are never freed before their engine, so a removed one must leave the tree:
// a broken block over a gem or a ladder, a killed water or wind zone, a retired portal.
TEST(PhysicsWalk, RemovedStaticBodiesAreMetNoMoreByPassesOrCasts) {
  TilePhysicsEngine engine;
  PhysicalProperties* floor = AddBlock(engine, FLOOR);
  PhysicalProperties* liquid = AddBlock(engine, {-5, 5, 10, 10});
  liquid->resolveDynamic = false;
  liquid->isLiquidOrGas = true;
  liquid->maxSpeedDown = 0.5f;
  liquid->g = -2;
  PhysicalProperties* portal = nullptr;
  // Overlaps the upper half of the resting body. It is registered with signal 0, yet as an edge
  // portal its owner is expected to hear of the body.
  engine.registerCollisionProperties(Physics::STATIC, 0, 0, 0, 0, 0, {0, 0.15f, 0.1f, 0.1f}, false, false, false, 7,
                                     &portal);
  RecordingCollider portalOwner, bodyOwner;
  portal->owner = &portalOwner;
  PhysicalProperties* body = AddFaller(engine, LANDED);
  body->owner = &bodyOwner;
  engine.stepSimulation(0.01);
  // These three must hold first: without proof that floor, liquid and portal each had an effect,
  // the silence checked after removal would prove nothing.
  ASSERT_TRUE(bodyOwner.hit(body, floor));
  ASSERT_FLOAT_EQ(body->g, -2);
  ASSERT_TRUE(portalOwner.hit(portal, body));

  for (PhysicalProperties* gone : {floor, liquid, portal}) {
    gone->removed = true;
    gone->owner = nullptr;
  }
  // A cast before any step already misses them.
  EXPECT_TRUE(engine.boxCast(body, {-1, 0.2f, 2, 0.4f}).empty());
  // The ray runs straight down through the places of all three removed bodies. The body itself
  // lies on it too, but as the first argument it is left out.
  EXPECT_TRUE(engine.rayCast(body, {0.05f, 0.5f}, {0, -1}, 2).empty());
  bodyOwner.hits.clear();
  portalOwner.hits.clear();
  engine.stepSimulation(0.05);
  EXPECT_LT(Bottom(body->bb), -0.001f) << "falls through the removed floor";
  EXPECT_FLOAT_EQ(body->g, Physics::DEFAULT_GRAVITY);
  EXPECT_FLOAT_EQ(body->maxSpeedDown, Physics::DEFAULT_MAX_SPEED);
  EXPECT_TRUE(bodyOwner.hits.empty());
  EXPECT_TRUE(portalOwner.hits.empty());
  EXPECT_TRUE(engine.zoneBodies().empty());
  for (PhysicalProperties* gone : {floor, liquid, portal}) {
    EXPECT_FALSE(HeldByTree(engine, gone));
    // They leave the tree but keep their place in the static set, which goes on owning the memory.
    EXPECT_EQ(engine.staticBodies().count(gone), 1u) << "freed with the engine only";
  }
}

// An opt-out body has no pair pass of its own, but the step still moves it: a fragment flies
// through the floor, and only other bodies' passes meet it. One without velocity or gravity
// stays put.
TEST(PhysicsWalk, OptOutBodiesMoveButNeverLookForPairs) {
  TilePhysicsEngine engine;
  PhysicalProperties* floor = AddBlock(engine, FLOOR);
  PhysicalProperties* fragment = AddFaller(engine, SUNK);
  fragment->resolveOptOut = true;
  fragment->velocity = {1, 0};
  const BoundingBox sunkInFloor{0.5f, 0.05f, 0.1f, 0.1f};
  // Its top is at 0.05 and its bottom at -0.05, so it overlaps both the floor and the faller; a
  // pass of its own would have pushed it up.
  PhysicalProperties* still = AddFaller(engine, sunkInFloor);
  still->resolveOptOut = true;
  still->gravity = false;
  RecordingCollider fragmentOwner, stillOwner, fallerOwner;
  fragment->owner = &fragmentOwner;
  still->owner = &stillOwner;
  still->signal = Physics::SIGNAL_ON;
  PhysicalProperties* faller = AddFaller(engine, {0.5f, 0.1f, 0.1f, 0.1f});
  faller->owner = &fallerOwner;
  // Lets the faller sink through the floor, so it stays on the opt-out body instead of being held
  // up.
  faller->resolveStatic = false;

  engine.stepSimulation(0.1);
  // In 0.1 seconds it falls about 0.04 from -0.01, to about -0.05.
  EXPECT_LT(Bottom(fragment->bb), -0.03f) << "not pushed out of the floor";
  EXPECT_NEAR(fragment->bb.x, 0.1f, 1e-4);
  EXPECT_TRUE(fragmentOwner.hits.empty()) << "no pass of its own";
  EXPECT_EQ(still->bb, sunkInFloor) << "never pushed out of the floor";
  EXPECT_TRUE(fallerOwner.hit(faller, still)) << "met by another body's pass";
  EXPECT_TRUE(stillOwner.hit(still, faller));
  EXPECT_FALSE(stillOwner.hit(still, floor));
}

TEST(PhysicsWalk, NonOwnedBodyRemovedDuringThePassIsNotStepped) {
  TilePhysicsEngine engine;
  PhysicalProperties first, second;
  RecordingCollider firstOwner, secondOwner;
  first.bb = second.bb = {0, 1, 0.1f, 0.1f};
  first.owner = &firstOwner;
  second.owner = &secondOwner;
  first.resolveDynamic = second.resolveDynamic = false;
  // Each callback removes the other body while the set is being walked. Which one comes first is
  // not fixed, so the checks count one survivor and one body with speed instead of naming them.
  firstOwner.onHit = [&](PhysicalProperties*, PhysicalProperties*) { engine.removeNonOwnedProperty(&second); };
  secondOwner.onHit = [&](PhysicalProperties*, PhysicalProperties*) { engine.removeNonOwnedProperty(&first); };
  engine.addNonOwnedProperty(&first);
  engine.addNonOwnedProperty(&second);
  engine.stepSimulation(0.01);
  EXPECT_EQ(engine.nonOwnedBodies().size(), 1u);
  EXPECT_EQ((first.velocity.y != 0) + (second.velocity.y != 0), 1);
}

TEST(PhysicsPool, AFullPoolRefusesInsteadOfHandingOutABadBlock) {
  auto& pool = PoolAllocator<PhysicalProperties>::get();
  pool.setup();
  const uint64_t used = pool.bytesUsed();
  // Earlier users of the shared pool may still hold blocks, so the test fills what is free now
  // rather than assuming an empty pool.
  const size_t free = pool.freeBlocks();
  ASSERT_GT(free, 1000u);
  {
    TilePhysicsEngine engine;
    // A block handed out twice would make this set smaller than the number of requests.
    std::set<PhysicalProperties*> distinct;
    for (size_t i = 0; i < free; ++i) distinct.insert(engine.getIndexedProperty(Physics::STATIC));
    EXPECT_EQ(distinct.size(), free);
    EXPECT_THROW(engine.getIndexedProperty(Physics::STATIC), std::bad_alloc);
    // The refused request must leave no entry behind in the static set.
    EXPECT_EQ(engine.staticBodies().size(), free);
  }
  // The engine's destructor at the end of the block above gives back all its bodies, so both
  // counts return to their starting values.
  EXPECT_EQ(pool.bytesUsed(), used);
  EXPECT_EQ(pool.freeBlocks(), free);
}

} // namespace
