/*
 * Runs the training dummy and the ghost skull as live room objects and checks how they move, take
 * hits and die. The fixture registers their sprites, builds a level and finds creatures by level
 * id, which follows from placement order. A test enters the level, then advances it with
 * room.frame() or drives a creature directly through damage(), onCollide() or update(). Sounds and
 * kill counts are read back from the room harness.
 */
#include "gameplay/enemies/dummy.h"
#include "gameplay/enemies/ghostskull.h"
#include "physics/phys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scriptvalues/scriptevents.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Velkor {
namespace {

constexpr double STEP = 0.01;

// Both creatures share type 6 and differ in behaviour, 6 for the dummy and 4 for the skull;
// object() throws if a placed sprite turns into another class.
SurfaceProperty Enemy6(int32_t behaviour) {
  SurfaceProperty property;
  property.type = 6;
  property.behaviour = behaviour;
  property.physics = Physics::DYNAMIC;
  return property;
}

// A training dummy and ghost skulls in a room with the player standing on the floor at the
// left; a wall of tiles stands between the player and the skull on the right.
class CreaturesTest : public ::testing::Test {
protected:
  CreaturesTest() {
    room.addResource("TILE");
    room.addResource("DUMMY", 16, 32, Enemy6(6), {{"default", 0, 0, 1}, {"hurt", 1, 1, 1}}, 16, 16);
    room.addResource("SKULL", 32, 16, Enemy6(4), {{"default", 0, 1, 4}}, 16, 16);
    room.addPlayer(-0.5f, -0.4f);
  }

  // Ids count placements from 0: the 25 floor tiles for x -12 to 12 take 0 to 24, so the dummy is
  // 25 and the skull 26. The wall comes last, because anything placed earlier would shift the ids
  // the tests use.
  Content::LevelBuilder level() const {
    Content::LevelBuilder level("test/creatures.level");
    for (int x = -12; x <= 12; ++x) level.place("TILE", static_cast<float>(x), -4);
    level.place("DUMMY", -2, -2, 1, 2); // id 25
    level.place("SKULL", 5, 0);         // id 26
    for (int y = -3; y <= 3; ++y) level.place("TILE", 3, static_cast<float>(y));
    return level;
  }

  template <typename T>
  T& object(int id) {
    T* found = dynamic_cast<T*>(room.room->objectById(id));
    if (found == nullptr) throw std::runtime_error("no such object");
    return *found;
  }

  Tests::RoomHarness room;
};

TEST_F(CreaturesTest, TheDummyHangsInPlaceAndTakesTwoThousandPoints) {
  room.enter(level());
  Dummy& dummy = object<Dummy>(25);
  PhysicalProperties* body = dummy.body();
  EXPECT_FALSE(body->resolveDynamic);
  EXPECT_FALSE(body->resolveStatic);
  EXPECT_FALSE(body->gravity);
  const BoundingBox placed = body->bb;
  room.frames(30, STEP);
  EXPECT_EQ(body->bb, placed) << "it hangs where it was placed";
  EXPECT_EQ(dummy.enemySurface()->animation->currentTrack(), "default");

  // Stops one hit short of death. Each update lasts a whole hit stun, so the next damage(1) is not
  // refused by the cooldown of the one before.
  for (int hit = 1; hit < Dummy::HIT_POINTS; ++hit) {
    ASSERT_TRUE(dummy.damage(1)) << hit;
    dummy.update(Enemy::HIT_STUN_SECONDS);
  }
  EXPECT_EQ(dummy.hitpointsLeft(), 1);
  EXPECT_FALSE(dummy.damage(1)) << "the 2000th point kills";
  EXPECT_FALSE(body->activated);
}

TEST_F(CreaturesTest, TheDummyOnlyTakesOneContactPerHitStun) {
  room.enter(level());
  Dummy& dummy = object<Dummy>(25);
  // This body belongs to no room object; the test hands it to onCollide() itself, so the contact
  // rate is exactly one per frame.
  PhysicalProperties sword;
  sword.interactionType = Enemy::PLAYER_WEAPON;
  sword.activated = true;
  sword.baseDamage = 1.0f;
  sword.bb = dummy.body()->bb;
  // A contact every frame for half a second: one hit per hit stun of 0.15 s.
  for (int frame = 0; frame < 50; ++frame) {
    dummy.onCollide(dummy.body(), &sword);
    room.frame(STEP);
  }
  // Hits are due at about 0, 0.15, 0.30 and 0.45 s and the last contact comes at 0.49 s, so four
  // fit; the range tolerates one fewer from frame rounding.
  const int hits = Dummy::HIT_POINTS - dummy.hitpointsLeft();
  EXPECT_GE(hits, 3);
  EXPECT_LE(hits, 4);
  EXPECT_EQ(room.audio.count(13), hits);
}

TEST_F(CreaturesTest, TheGhostSkullChoosesItsSideOnceAndWavesThroughWalls) {
  room.enter(level());
  GhostSkull& skull = object<GhostSkull>(26);
  PhysicalProperties* body = skull.body();
  EXPECT_NEAR(skull.enemySurface()->translation(AXIS_Z), 0.95f, 0.0001f) << "and the room's own small jitter";
  EXPECT_FLOAT_EQ(body->baseDamage, 2.0f);
  EXPECT_FALSE(body->gravity || body->resolveStatic || body->resolveDynamic || body->affectedByDynamicStoppers);
  const auto cell = GridCoordSystem::TranslateGridToNdc({5.0f, 0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_FLOAT_EQ(body->bb.width, 2 * cell.w * 0.7f) << "shrunk to 0.7 about its top-left corner";
  EXPECT_FLOAT_EQ(body->bb.x, cell.x);

  room.frame(STEP);
  EXPECT_EQ(skull.flightState(), 1) << "the player is to its left";
  // Starts at STEP because one frame has already run. After the next frame flight is 0.02 and the
  // expected vertical speed is sin(0.08), about 0.08.
  double flight = STEP; // controllable time so far
  for (int frame = 0; frame < 150; ++frame) {
    room.frame(STEP);
    flight += STEP;
    EXPECT_FLOAT_EQ(body->velocity.x, -0.35f);
    EXPECT_NEAR(body->velocity.y, std::sin(4.0 * flight), 1e-4) << frame;
  }
  const auto wall = GridCoordSystem::TranslateGridToNdc({3.0f, 0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_LT(body->bb.x + body->bb.width, wall.x) << "it flew through the wall of tiles";
  EXPECT_EQ(skull.flightState(), 1) << "it never turns";
}

TEST_F(CreaturesTest, AGhostSkullRightAboveThePlayerFliesRight) {
  Content::LevelBuilder above("test/above.level");
  above.place("SKULL", 0, 0);
  room.enter(above);
  GhostSkull& skull = object<GhostSkull>(0);
  // Boxes of one width, one exactly above the other: direction x is 0.
  room.presence->getProperty()->bb = BoundingBox{0.0f, -0.5f, 0.25f, 0.25f};
  // Set after entering the level, so placement cannot undo the alignment. The side is chosen in
  // the first frame, and a tie counts as right, state 2.
  skull.body()->bb = BoundingBox{0.0f, 0.5f, 0.25f, 0.25f};
  room.frame(STEP);
  EXPECT_EQ(skull.flightState(), 2);
}

TEST_F(CreaturesTest, TheGhostSkullHurtsOnlyInsideItsShrunkShape) {
  room.enter(level());
  GhostSkull& skull = object<GhostSkull>(26);
  room.frame(STEP);
  const BoundingBox box = skull.body()->bb;
  // Both probes lie within the body box, so the box alone cannot tell them apart. y is the top
  // edge, hence the middle is reached by subtracting half the height; 0.005 is half a probe.
  const BoundingBox corner{box.x, box.y, 0.01f, 0.01f};
  const BoundingBox middle{box.x + box.width / 2 - 0.005f, box.y - box.height / 2 + 0.005f, 0.01f, 0.01f};
  EXPECT_FALSE(skull.insideActionArea(corner));
  EXPECT_TRUE(skull.insideActionArea(middle));
}

TEST_F(CreaturesTest, GhostSkullKillsCountInTheProfileTowardThreeAchievements) {
  struct Case {
    int kills;
    std::vector<std::string> reached;
  };
  // 49 and 50 bracket the first threshold; 51 shows that a reached achievement stays in the list
  // and is not reported for the exact count only.
  const Case cases[] = {{49, {}},
                        {50, {"kill_skull_1"}},
                        {51, {"kill_skull_1"}},
                        {100, {"kill_skull_1", "kill_skull_2"}},
                        {150, {"kill_skull_1", "kill_skull_2", "kill_skull_3"}}};
  for (const Case& c : cases) EXPECT_EQ(GhostSkull::AchievementsFor(c.kills), c.reached) << c.kills;

  room.profile->setNumber(GhostSkull::KILL_COUNT, 49.0, false);
  room.enter(level());
  GhostSkull& skull = object<GhostSkull>(26);
  EXPECT_FALSE(skull.damage(2));
  EXPECT_EQ(room.profile->getNumber(GhostSkull::KILL_COUNT), 50.0);
  EXPECT_FALSE(skull.body()->activated);
  // One frame passes so that the skull is already dying when the mass destruction reaches it.
  room.frame(STEP);
  room.events.publish(Event::EnemyMassDestruction{});
  EXPECT_EQ(room.profile->getNumber(GhostSkull::KILL_COUNT), 50.0) << "killed again while dying: counted once";

  room.profile->setNumber(GhostSkull::KILL_COUNT, 0.0, false);
  room.enter(level());
  // Entering again gives a fresh skull. The counter is then erased, so the kill has to start from
  // a missing entry, which counts as 0.
  room.profile->data().numbers.erase(GhostSkull::KILL_COUNT);
  object<GhostSkull>(26).killed();
  EXPECT_EQ(room.profile->getNumber(GhostSkull::KILL_COUNT), 1.0) << "the first kill of a profile";
}

} // namespace
} // namespace Velkor
