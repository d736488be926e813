/*
 * Puts bats into a small test level, runs it frame by frame and checks their mode, velocity,
 * collision flags and sounds against values worked out by hand. A test describes a level, enters
 * it and only then asks for the creature by id, since the creature exists from that point on.
 * Later steps move the player or the creature directly and run more frames. The red bat tests
 * build on the same fixture and add a wall and a way to put the player at an exact offset.
 */
#include "gameplay/enemies/bat.h"
#include "gameplay/enemies/redbat.h"
#include "physics/phys.h"
#include "profile/profile.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "support/creatureharness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace Velkor {
namespace {

using Tests::CreatureHarness;
using Tests::Place;

float Length(const Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The chase aims from box centre to box centre, so its expected direction is worked out from these
// points and not from the corners.
Point Centre(const PhysicalProperties* body) {
  const auto [x, y] = GetCenterOfBB(body->bb);
  return Point{x, y};
}

class BatsTest : public ::testing::Test {
protected:
  CreatureHarness room;
};

TEST_F(BatsTest, OneHurtBatSetsEveryBatWithinHearingChasingThroughWalls) {
  Content::LevelBuilder level = room.level();
  // Corners 0.4, 0.96 and 1.1 screen units from the first bat's.
  const int hurt = Place(level, CreatureHarness::BAT, 0, 3);
  // A cell is 0.08 wide, so 5, 12 and 13.75 cells give the three distances. The far bat stands on
  // the other side: it is 18.75 cells from the near bat and 25.75 from the edge one, so no alarm
  // passed on by them could reach it.
  const int near = Place(level, CreatureHarness::BAT, 5, 3);
  const int edge = Place(level, CreatureHarness::BAT, 12, 3);
  const int far = Place(level, CreatureHarness::BAT, -13.75f, 3);
  room.enter(level);
  room.frame();
  for (int id : {hurt, near, edge, far}) {
    const Bat1& bat = room.object<Bat1>(id);
    EXPECT_EQ(bat.batMode(), Bat1::IDLING);
    EXPECT_TRUE(bat.body()->resolveStatic && bat.body()->affectedByDynamicStoppers);
    EXPECT_FLOAT_EQ(bat.body()->baseDamage, 2.0f);
  }

  // No frame runs between the damage and the checks: the alarm has to spread within this call. One
  // point of two leaves the bat alive to be looked up again.
  EXPECT_TRUE(room.object<Bat1>(hurt).damage(1)) << "two hit points";
  for (int id : {hurt, near, edge}) {
    const Bat1& bat = room.object<Bat1>(id);
    EXPECT_EQ(bat.batMode(), Bat1::CHASING) << id;
    EXPECT_FALSE(bat.body()->resolveStatic || bat.body()->affectedByDynamicStoppers) << id;
  }
  EXPECT_EQ(room.object<Bat1>(far).batMode(), Bat1::IDLING) << "1.1 away hears nothing";
}

TEST_F(BatsTest, AnIdleBatTurnsAtOnceAndAgainAtAWall) {
  Content::LevelBuilder level = room.level();
  const int bat = Place(level, CreatureHarness::BAT, 3, 0);
  // The column stands at cell 0, three cells to the left of the bat, in the direction it takes
  // after its first turn.
  for (int y = -5; y <= 5; ++y) level.place("TILE", 0, static_cast<float>(y));
  room.enter(level);
  const PhysicalProperties* body = room.object<Bat1>(bat).body();

  room.frame();
  EXPECT_FLOAT_EQ(body->velocity.x, -0.2f) << "placed at rest, it reverses in its first frame";
  // One frame is 1/60 s, and the height swings as sin(3t) * 0.1: sin(0.05) * 0.1 is about 0.005.
  EXPECT_NEAR(body->velocity.y, std::sin(3.0 / 60.0) * 0.1, 1e-6);

  // Cell 1 begins where the tile at cell 0 ends, so this is the wall's right face, which the bat's
  // left edge should touch.
  const auto wall = GridCoordSystem::TranslateGridToNdc({1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  const int frames = room.framesUntil([&] { return body->velocity.x > 0.0f; }, 240);
  ASSERT_LT(frames, 240) << "it never turned";
  EXPECT_NEAR(body->bb.x, wall.x, 0.001f) << "it turned where the wall stopped it";
  EXPECT_FLOAT_EQ(body->velocity.x, 0.2f);
}

TEST_F(BatsTest, AChasingBatFliesAtThePlayerAndBacksOffWhenItGetsThere) {
  Content::LevelBuilder level = room.level();
  const int id = Place(level, CreatureHarness::BAT, 0, 0);
  room.enter(level);
  Bat1& bat = room.object<Bat1>(id);
  PhysicalProperties* body = bat.body();
  room.holdPlayerAt(-4.0f, 0.0f);
  // Starts the chase by hand, so that no damage and no other bat is needed.
  bat.tryToSwitchToChaseMode();

  room.frame();
  // Both centres are read after the move. The bat moved along the line between them, so the
  // direction still fits within the tolerance, and the same two points serve to place it below.
  const Point from = Centre(body);
  const Point to = Centre(room.presence->getProperty());
  EXPECT_NEAR(body->velocity.x, 0.4f * (to.x - from.x) / std::hypot(to.x - from.x, to.y - from.y), 1e-4);
  EXPECT_NEAR(Length(body->velocity), 0.4f, 1e-5);

  // Closer than the square root of 0.005 between the centres.
  body->bb.x += to.x - from.x + 0.05f;
  body->bb.y += to.y - from.y;
  body->velocity = Vector2();
  // The 0.05 between the centres squares to 0.0025, under 0.005. This frame only picks the mode
  // and the back-off vector; the velocity takes that vector in the next one.
  room.frame();
  ASSERT_EQ(bat.batMode(), Bat1::BACKING_OFF);
  EXPECT_NEAR(Length(bat.backOff()), 0.5f, 1e-5);
  room.frame();
  EXPECT_TRUE(Tests::Same(body->velocity, bat.backOff()));
  // 0.2 s is 12 frames; one either way is allowed for rounding.
  const int frames = room.framesUntil([&] { return bat.batMode() == Bat1::CHASING; }, 60);
  EXPECT_GE(frames, 11) << "0.2 s of backing off";
  EXPECT_LE(frames, 13);
}

TEST_F(BatsTest, ABatOnThePlayerStopsAndItsBackOffNeverHasNoDirection) {
  Content::LevelBuilder level = room.level();
  const int id = Place(level, CreatureHarness::BAT, 0, 0);
  room.enter(level);
  Bat1& bat = room.object<Bat1>(id);
  PhysicalProperties* body = bat.body();
  room.holdPlayerAt(-4.0f, 0.0f);
  bat.tryToSwitchToChaseMode();

  // A seed whose next two draws make the pair (0, 0), to be drawn again.
  unsigned seed = 1;
  for (;; ++seed) {
    std::srand(seed);
    // A draw is the remainder minus 100, so 100 stands for 0. A failed first draw skips the
    // second, which does no harm because the next round seeds afresh.
    if (std::rand() % 200 == 100 && std::rand() % 200 == 100) break;
  }
  std::srand(seed);
  // Skips the rejected pair, so that r1 and r2 are the pair the bat should settle on.
  std::rand();
  std::rand();
  const int r1 = std::rand() % 200 - 100;
  const int r2 = std::rand() % 200 - 100;

  // The player's own box: the two centres are one to the last bit.
  body->bb = room.presence->getProperty()->bb;
  body->velocity = Vector2();
  // Seeded last, right before the frame: any draw in between would shift the sequence and the bat
  // would get other numbers than r1 and r2.
  std::srand(seed);
  room.frame();
  EXPECT_TRUE(Tests::Same(body->velocity, Vector2())) << "on the player there is no direction to fly";
  ASSERT_EQ(bat.batMode(), Bat1::BACKING_OFF);
  // The pair is scaled to length 0.5: for example (30, -40) has length 50 and gives (0.3, -0.4).
  const float norm = std::hypot(static_cast<float>(r1), static_cast<float>(r2));
  EXPECT_NEAR(bat.backOff().x, 0.5f * r1 / norm, 1e-5);
  EXPECT_NEAR(bat.backOff().y, 0.5f * r2 / norm, 1e-5);
}

class RedBatTest : public BatsTest {
protected:
  // A red bat under the ceiling at cell (0, 4) and a column of wall between it and the player's side.
  RedBat& enter(bool sentinel = false) {
    // Builds the level anew on each call, so a test can enter several times; a reference from an
    // earlier call must not be used after that.
    Content::LevelBuilder level = room.level();
    for (int y = -5; y <= 8; ++y) level.place("TILE", -3, static_cast<float>(y));
    id_ = Place(level, CreatureHarness::RED_BAT, 0, 4);
    if (sentinel) level.boolean("sentinel_quest", true);
    room.enter(level);
    return room.object<RedBat>(id_);
  }

  // The player's box corner (dx, dy) from the bat's.
  void putPlayer(const RedBat& bat, float dx, float dy) {
    PhysicalProperties* player = room.presence->getProperty();
    // Without this the player would fall away from the offset while the frames run.
    player->gravity = false;
    player->velocity = Vector2();
    player->bb.x = bat.body()->bb.x + dx;
    player->bb.y = bat.body()->bb.y + dy;
  }

  int id_ = -1;
};

TEST_F(RedBatTest, ItHangsUntilThePlayerIsNearAndNotHighAboveThenDivesThroughWalls) {
  RedBat& bat = enter();
  PhysicalProperties* body = bat.body();
  EXPECT_FALSE(body->gravity || body->resolveStatic || body->resolveDynamic || body->affectedByDynamicStoppers);
  EXPECT_FLOAT_EQ(body->bb.width, 0.04f) << "half its width";
  EXPECT_NEAR(bat.enemySurface()->translation(AXIS_Z), 0.5f, 0.001f);

  // 0.7 away, but three cells above: it keeps hanging.
  putPlayer(bat, -std::sqrt(0.49f - 0.16f), 0.4f);
  room.frames(30);
  // Guards the test's own premise: the height has to be what holds the bat back, as the distance
  // of 0.7 alone does not.
  ASSERT_GT(bat.playerGrid().y - bat.entityGrid().y, 2.0f);
  EXPECT_EQ(CreatureHarness::TrackOf(bat.enemySurface()), "hangs");
  EXPECT_TRUE(Tests::Same(body->velocity, Vector2()));
  EXPECT_EQ(room.audio.count(75), 0);

  // 0.7 away down to the left: it squeaks and dives along the line between the corners.
  putPlayer(bat, -0.5f, -0.49f);
  room.frames(5);
  EXPECT_EQ(CreatureHarness::TrackOf(bat.enemySurface()), "default");
  EXPECT_EQ(room.audio.count(75), 1);
  EXPECT_EQ(room.audio.count(76), 1);
  // The length is about 0.7001, so the speed of 1.5 splits into about -1.071 across and -1.050
  // down.
  const float length = std::hypot(0.5f, 0.49f);
  EXPECT_NEAR(body->velocity.x, -1.5f * 0.5f / length, 1e-3);
  EXPECT_NEAR(body->velocity.y, -1.5f * 0.49f / length, 1e-3);
  EXPECT_FALSE(bat.enemySurface()->flipped(FLIP_HORIZONTAL)) << "it faces along its flight, to the left";

  const auto wall = GridCoordSystem::TranslateGridToNdc({-3.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  room.frames(30);
  // The box's right edge has passed the column's left face, so the bat is wholly beyond the wall.
  EXPECT_LT(body->bb.x + body->bb.width, wall.x) << "the wall did not stop it";
  EXPECT_EQ(room.audio.count(75), 1) << "it dives once";
}

TEST_F(RedBatTest, OnThePlayersCornerItDivesNowhere) {
  RedBat& bat = enter();
  putPlayer(bat, 0.0f, 0.0f);
  room.frames(5);
  EXPECT_EQ(room.audio.count(75), 1);
  // The squeak shows that the dive began; with no distance between the corners there is no
  // direction, and the velocity stays zero.
  EXPECT_TRUE(Tests::Same(bat.body()->velocity, Vector2()));
}

TEST_F(RedBatTest, TheGuardedQuestDoneTakesOnlyTheSentinelAway) {
  // Set before the level is entered, because the bat is already marked as removed when entering
  // returns. The next frame then takes it out of the room.
  room.profile->setBoolean(RedBat::KNOT_KILLED, true, false);
  enter(true);
  EXPECT_TRUE(room.room->objectById(id_)->removed);
  room.frame();
  EXPECT_EQ(room.room->objectById(id_), nullptr);

  enter(false);
  room.frame();
  EXPECT_FALSE(room.object<RedBat>(id_).removed) << "a red bat without the argument stays";

  room.profile->setBoolean(RedBat::KNOT_KILLED, false, false);
  enter(true);
  room.frame();
  EXPECT_FALSE(room.object<RedBat>(id_).removed) << "the quest not done";
}

} // namespace
} // namespace Velkor
