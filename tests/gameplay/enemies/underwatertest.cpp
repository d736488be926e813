/*
 * Checks the swaying, damage and death of anemones and the bobbing and panic of jellyfish by
 * stepping a test room frame by frame. The name of the current animation track serves as the
 * creature's visible state, and hits are dealt by calling damage() directly, so no player has to
 * strike. Waits are counted in frames of a sixtieth of a second, and several of them sit just on
 * either side of a time limit. The jellyfish fixture keeps its creature's id, because the object
 * itself can be gone by the end of a test.
 */
#include "gameplay/enemies/anemone.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/enemies/jellyfish.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "scriptvalues/scriptevents.h"
#include "support/creatureharness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace Velkor {
namespace {

using Tests::CreatureHarness;
using Tests::Place;

class UnderwaterTest : public ::testing::Test {
protected:
  CreatureHarness room;
};

TEST_F(UnderwaterTest, AnemonesSideBySideStartSwayingApartWithinASecond) {
  Content::LevelBuilder level = room.level();
  const int left = Place(level, CreatureHarness::ANEMONE, 0, CreatureHarness::FLOOR + 1);
  const int right = Place(level, CreatureHarness::ANEMONE, 1, CreatureHarness::FLOOR + 1);
  // The seed is set before the room is built, so that random numbers drawn from std::rand while
  // building repeat from run to run.
  std::srand(7);
  room.enter(level);
  // -1 means not started yet; frames count from 1, so a start is always positive. The 61 frames
  // are one second and one frame to spare.
  int started[2] = {-1, -1};
  for (int frame = 1; frame <= 61; ++frame) {
    room.frame();
    for (int i : {0, 1}) {
      const Anemone& anemone = room.object<Anemone>(i == 0 ? left : right);
      // The test for a negative value keeps the first frame of swaying and ignores the later ones.
      if (started[i] < 0 && CreatureHarness::TrackOf(anemone.enemySurface()) == "wobble") started[i] = frame;
    }
  }
  EXPECT_GT(started[0], 0);
  EXPECT_GT(started[1], 0);
  EXPECT_NE(started[0], started[1]);
}

TEST_F(UnderwaterTest, AnAnemoneDiesOnTheSixthHitIntoAWaterSplash) {
  Content::LevelBuilder level = room.level();
  const int id = Place(level, CreatureHarness::ANEMONE, 2, CreatureHarness::FLOOR + 1);
  room.enter(level);
  room.frames(10);
  Anemone& anemone = room.object<Anemone>(id);
  const PhysicalProperties* body = anemone.body();
  EXPECT_FLOAT_EQ(body->baseDamage, 10.0f);
  EXPECT_TRUE(body->gravity && body->resolveStatic && !body->resolveDynamic);
  // A cell is 0.08 wide and the body takes four fifths of it, 0.064.
  EXPECT_NEAR(body->bb.width, 0.08f * 0.8f, 1e-6);

  // Hits one to five must each be taken and survived, which damage() reports as true. The sixth,
  // below, returns false.
  for (int hit = 1; hit < 6; ++hit) {
    ASSERT_TRUE(anemone.damage(1)) << hit;
    room.frames(9);
  }
  // Position and depth are read before the fatal hit, because the splash is measured from where
  // the anemone stood.
  const Point g = anemone.entityGrid();
  const float z = anemone.entityZValue();
  EXPECT_FALSE(anemone.damage(1));
  const auto splashes = room.made(Res::Particles::Explosion::Water);
  ASSERT_EQ(splashes.size(), 1u);
  const Point cell = CreatureHarness::SpawnCell(splashes[0]);
  EXPECT_NEAR(cell.x, g.x - 1.0f, 1e-3);
  EXPECT_NEAR(cell.y, g.y + 1.5f, 1e-3);
  EXPECT_FLOAT_EQ(splashes[0]->translation(AXIS_Z), z);
  EXPECT_EQ(splashes[0]->scriptArguments(), nullptr);

  // The splash is there as soon as damage() returns, while loot and the dying track are looked for
  // one frame later. The object stays through that track and must be gone 16 frames on.
  room.frame();
  EXPECT_TRUE(anemone.lootDropped());
  EXPECT_EQ(CreatureHarness::TrackOf(anemone.enemySurface()), "dies");
  room.frames(16);
  EXPECT_EQ(room.room->objectById(id), nullptr);
  EXPECT_EQ(room.made(Res::Particles::Explosion::Water).size(), 1u) << "one splash";
}

class JellyFishTest : public UnderwaterTest {
protected:
  JellyFish& enter() {
    Content::LevelBuilder level = room.level();
    id_ = Place(level, CreatureHarness::JELLY, 0, 0);
    room.enter(level);
    // The jellyfish is the only record, so a higher id can only come from something spawned later.
    firstSpawn_ = id_ + 1;
    return room.object<JellyFish>(id_);
  }

  int id_ = -1;
  int firstSpawn_ = -1;
};

TEST_F(JellyFishTest, ItBobsFromARandomPhaseAndCannotBeWornDown) {
  JellyFish& jelly = enter();
  const PhysicalProperties* body = jelly.body();
  EXPECT_FLOAT_EQ(body->baseDamage, 8.0f);
  EXPECT_TRUE(body->resolveDynamic && !body->resolveStatic && !body->gravity);
  EXPECT_GE(jelly.bobTime(), 0.0);
  EXPECT_LT(jelly.bobTime(), 1.0);
  // Velocity is compared with the bob time of the same frame. At a bob time of 0.25 it is sin(1.5)
  // * 0.01, about 0.00997, and it never passes 0.01 either way.
  for (int frame = 0; frame < 20; ++frame) {
    room.frame();
    EXPECT_NEAR(body->velocity.y, std::sin(jelly.bobTime() * 6.0) * 0.01, 1e-6);
  }

  jelly.destroyEntity();
  room.frame();
  EXPECT_TRUE(body->activated) << "its hits take no hit points";
  EXPECT_EQ(jelly.hitpointsLeft(), 1);
  // Mass destruction removes the jellyfish where destroyEntity() did not. The body goes with it,
  // so the body pointer must not be read after these frames.
  room.events.publish(Event::EnemyMassDestruction{});
  room.frames(2);
  EXPECT_EQ(room.room->objectById(id_), nullptr);
  EXPECT_TRUE(room.made("", firstSpawn_).empty()) << "no loot";
}

TEST_F(JellyFishTest, ItPanicsUntilOneAndAHalfSecondsAfterItsLastStrike) {
  JellyFish& jelly = enter();
  room.frames(40);
  EXPECT_EQ(CreatureHarness::TrackOf(jelly.enemySurface()), "bobbing");
  EXPECT_TRUE(jelly.damage(1));
  EXPECT_EQ(CreatureHarness::TrackOf(jelly.enemySurface()), "panicking");
  room.frames(60);
  EXPECT_TRUE(jelly.damage(1)) << "no cooldown without the flash";
  EXPECT_EQ(room.audio.count(13), 2);
  // The time counts from the second strike. By now 60 + 89 = 149 frames have passed since the
  // first, well over 90, so panic lasting here shows that the second strike started it afresh.
  room.frames(89);
  EXPECT_EQ(CreatureHarness::TrackOf(jelly.enemySurface()), "panicking");
  room.frames(2);
  EXPECT_EQ(CreatureHarness::TrackOf(jelly.enemySurface()), "bobbing");
}

TEST_F(JellyFishTest, ThePlayerHurtCloseByFrightensIt) {
  JellyFish& jelly = enter();
  room.frames(40);
  const auto [x, y] = GetCenterOfBB(jelly.body()->bb);
  struct Case {
    const char* name;
    float distance;
    const char* track;
  };
  // One jellyfish serves all cases, so the case that frightens it has to come last. The second
  // case is at no distance at all and still does nothing, because the event's name lacks the
  // leading underscore.
  const Case cases[] = {{"_player_hurt", 0.21f, "bobbing"}, {"player_hurt", 0.0f, "bobbing"},
                        {"_player_hurt", 0.19f, "panicking"}};
  for (const Case& c : cases) {
    room.holdPlayerCentre(x + c.distance, y);
    room.events.publish(Event::ScriptEvent{c.name, nullptr});
    EXPECT_EQ(CreatureHarness::TrackOf(jelly.enemySurface()), c.track) << c.name << " at " << c.distance;
  }
}

} // namespace
} // namespace Velkor
