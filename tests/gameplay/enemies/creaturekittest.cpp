/*
 * Tests what the creatures have in common: steering toward a point, reading numeric arguments,
 * spawning other objects and drawing in a frozen room. Steering is called directly with bare
 * vectors; the rest is seen from outside, in a harness room where creatures are placed or spawned,
 * frames are run, and bodies, log lines and recorded draws are examined. A level has to be fully
 * built before the room is entered, since the ids used afterwards are the indices of its records.
 */
#include "gameplay/enemies/bossspike.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/enemies/projectile.h"
#include "gameplay/enemies/shootblock.h"
#include "gameplay/enemies/zombie.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "support/creatureharness.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Velkor {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaNumber;
using Scripting::CreateLuaString;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;
using Tests::CreatureHarness;

TEST(CreatureKitTest, SteeringWithoutADirectionStandsStill) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Vector2 d;
    Vector2 expected;
  };
  // The vector (3, -4) has length 5, so at speed 2 it becomes (3/5 * 2, -4/5 * 2) = (1.2, -1.6).
  // Zero, NaN and infinite input have no usable direction and must give zero, or the division
  // would put NaN into a velocity.
  const Case cases[] = {{{3.0f, -4.0f}, {1.2f, -1.6f}}, {{0.0f, 0.0f}, {}}, {{nan, 1.0f}, {}}, {{inf, 0.0f}, {}}};
  for (const Case& c : cases) {
    const Vector2 v = Creature::Toward(c.d, 2.0f);
    EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.d.x << ", " << c.d.y;
    EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.d.x << ", " << c.d.y;
  }
}

class CreatureKitRoomTest : public ::testing::Test {
protected:
  CreatureHarness room;
};

TEST_F(CreatureKitRoomTest, ArgumentsOfAnotherKindOrNotFiniteLeaveTheDefaultsWithAWarning) {
  Tests::LogCapture log;
  room.enter(room.level());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  int id = -1;
  // Each argument is wrong in its own way: text, NaN, a double too large for a float, minus
  // infinity and a boolean. All five are expected to fall back, each with one warning naming it.
  room.room->itemSpawner()->spawnGrid(CreatureHarness::BOLT, &id, 0, 3, 0.2f,
                                      std::unique_ptr<LuaMember>(CreateLuaTable({{"vx", CreateLuaString("fast")},
                                                                                 {"vy", CreateLuaNumber(nan)},
                                                                                 {"scaleX", CreateLuaNumber(1e300)},
                                                                                 {"damage", CreateLuaNumber(-inf)},
                                                                                 {"timeout", CreateLuaBoolean(true)}})),
                                      "");
  const PhysicalProperties* body = room.object<Projectile>(id).body();
  EXPECT_TRUE(Tests::Same(body->velocity, Vector2()));
  EXPECT_FLOAT_EQ(body->bb.width, 0.08f);
  EXPECT_FLOAT_EQ(body->baseDamage, 1.0f);
  const std::string level = "of test/creatures.level ";
  EXPECT_EQ(log.count("Level argument 'vx' " + level + "is a string, not a number: its default is used"), 1);
  EXPECT_EQ(log.count("Level argument 'vy' " + level + "is not a finite number: its default is used"), 1);
  EXPECT_EQ(log.count("Level argument 'scaleX' " + level + "is not a finite number"), 1);
  EXPECT_EQ(log.count("Level argument 'damage' " + level + "is not a finite number"), 1);
  EXPECT_EQ(log.count("Level argument 'timeout' " + level + "is a boolean, not a number"), 1);
  // The limit of 700 lies above the expected 600, so a bolt that ended too late would show as a
  // different count.
  EXPECT_EQ(room.framesUntil([body] { return !body->activated; }, 700), 600) << "the default timeout, 10 s";
}

TEST_F(CreatureKitRoomTest, ASpawnThePackCannotMakeIsReportedOnceAndTheCreatureGoesOn) {
  Tests::LogCapture log;
  // Taken out before the room is entered, so the turret itself can be made but its fireball
  // cannot.
  room.context.resources.erase(Res::Enemies::Common::Fireball);
  Content::LevelBuilder level = room.level();
  level.place(CreatureHarness::EYE_B, 0, 0, 2, 2);
  const int id = static_cast<int>(level.data.records.size()) - 1;
  room.enter(level);
  room.holdPlayerFrom(room.object<ShootBlock>(id), 3.0f, 0.0f);
  room.frames(200);
  // The turret has 200 frames in which to shoot, and a count of one shows that the report is not
  // repeated.
  EXPECT_EQ(log.count("An object of test/creatures.level could not spawn RESOURCES\\BONE-CHURCH\\FIREBALL-ROUND-32X32"),
            1);
  EXPECT_FALSE(room.object<ShootBlock>(id).removed);
  // Ids above the turret's would belong to spawned objects; there must be none.
  EXPECT_TRUE(room.made("", id + 1).empty());
}

TEST_F(CreatureKitRoomTest, FrozenRoomsShowTurretsSpikesAndBirdsButNotTheOtherCreatures) {
  Content::LevelBuilder level = room.level();
  const auto place = [&level](const char* kind, float gx, float gy, float w = 1.0f, float h = 1.0f) {
    return Tests::Place(level, kind, gx, gy, w, h);
  };
  const int turret = place(CreatureHarness::EYE_V, -6, 2, 2, 2);
  const int spike = place(CreatureHarness::SPIKE, -3, CreatureHarness::FLOOR + 2.0f, 1, 2);
  const int bird = place(CreatureHarness::BIRD, -1, CreatureHarness::FLOOR + 1.0f);
  const int bat = place(CreatureHarness::BAT, 2, 3);
  const int zombie = place(CreatureHarness::ZOMBIE, 4, CreatureHarness::FLOOR + 2.0f, 1, 2);
  const int larva = place(CreatureHarness::LARVA, 7, CreatureHarness::FLOOR + 1.0f, 2, 1);
  room.enter(level);
  // Spike and zombie out of hiding.
  room.holdPlayerAt(0.0f, 1.0f);
  room.events.publish(Event::ScriptEvent{BossSpike::EVT_SPIKE_SPAWN, nullptr});
  room.frames(5);
  // A zombie still in hiding could be missing from the frozen draw for that reason alone, so its
  // state is made sure of first.
  ASSERT_EQ(room.object<Zombie>(zombie).state(), Zombie::EntityState::Appearing);

  // The record is emptied so that it holds the static draw alone, without those of the frames
  // before.
  room.draws.clear();
  room.room->renderStatic();
  const auto drawn = [this](int id) { return room.draws.drew(room.room->surfaceOf(room.room->objectById(id))); };
  EXPECT_TRUE(drawn(turret));
  EXPECT_TRUE(drawn(spike));
  EXPECT_TRUE(drawn(bird));
  EXPECT_FALSE(drawn(bat));
  EXPECT_FALSE(drawn(zombie));
  EXPECT_FALSE(drawn(larva));

  // Emptied again: a live frame must draw all six, which shows that the three missing above were
  // left out by the static draw and not by their own state.
  room.draws.clear();
  room.frame();
  for (int id : {turret, spike, bird, bat, zombie, larva}) EXPECT_TRUE(drawn(id)) << "the live draw shows all: " << id;
}

} // namespace
} // namespace Velkor
