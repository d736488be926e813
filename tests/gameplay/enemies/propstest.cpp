/*
 * Follows arms, eyes, gear walkers and necro fires through their whole lives in a simulated room.
 * A test spawns one with its script arguments, places the player, advances frames and checks each
 * phase by state, track, sound and body flags. Many counts allow a frame or two of slack, because
 * a step of a storyboard takes a frame of its own besides the time it waits. Deaths are brought
 * about by events, by a lifetime or by burning out, and are then judged by the fire burst, the
 * loot and the achievements reported.
 */
#include "core/partner.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/enemies/gearwalker.h"
#include "gameplay/enemies/graspingarm.h"
#include "gameplay/enemies/necrofire.h"
#include "gameplay/enemies/smalleye.h"
#include "physics/phys.h"
#include "resources/playerkeys.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"
#include "support/creatureharness.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace Velkor {
namespace {

using Scripting::CreateLuaNumber;
using Scripting::CreateLuaString;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;
using Tests::CreatureHarness;
const std::string& FIRE = Res::Particles::Explosion::Fire;

class PropsTest : public ::testing::Test {
protected:
  PropsTest() {
    // A fixed seed, so that each test draws the same random numbers on every run.
    std::srand(5);
    room.enter(room.level());
  }

  // The walker test installs a sink that writes to a list on its own stack. That list is gone when
  // the fixture is destroyed, so the sink must not stay behind for the next test.
  ~PropsTest() override { Partner::SetAchievementSink(nullptr); }

  // Loot comes in the first dying frame.
  int rubiesDrawnNextFrame() { return room.drawnNextFrame(Keys::RUBY); }

  CreatureHarness room;
};

TEST_F(PropsTest, AnArmWakesWithinFiveAndAHalfCellsAndOnlyStrikingTakesHitsAndHurts) {
  struct Case {
    float d;
    bool wakes;
  };
  const Case cases[] = {{5.49f, true}, {5.5f, false}, {-5.49f, true}, {-5.5f, false}};
  // The limit itself is outside: 5.49 cells wakes the arm and 5.5 does not, on either side. The
  // distance is used both across and up, so both axes are tried at once.
  for (const Case& c : cases) {
    const int id = room.spawn(CreatureHarness::ARM, 0, 3, nullptr);
    GraspingArm& arm = room.object<GraspingArm>(id);
    // Keeps the arm at the height where it was spawned; falling would change the distance to the
    // player.
    arm.body()->gravity = false;
    room.holdPlayerFrom(arm, c.d, c.d);
    // The idle storyboard: its track, the watch, the wake, a frame each.
    room.frames(3);
    EXPECT_EQ(arm.state(), c.wakes ? GraspingArm::EntityState::Preparing : GraspingArm::EntityState::Idle) << c.d;
    // Takes this arm out of the room before the next case spawns its own in the same place.
    arm.removed = true;
    room.frame();
  }

  const int id = room.spawn(CreatureHarness::ARM, 0, 3, nullptr);
  GraspingArm& arm = room.object<GraspingArm>(id);
  arm.body()->gravity = false;
  EXPECT_EQ(CreatureHarness::TrackOf(arm.enemySurface()), "idle");
  EXPECT_FALSE(arm.body()->damagesPlayer || arm.body()->interactsWithPlayerSword);
  arm.damage(1);
  EXPECT_EQ(arm.hitpointsLeft(), 4) << "idle: no effect";
  room.holdPlayerFrom(arm, 3.0f, 0.5f);
  room.frames(4);
  EXPECT_EQ(CreatureHarness::TrackOf(arm.enemySurface()), "prepare");
  // The preparing arm cannot be hurt either, so it still has its 4 hit points.
  arm.damage(1);
  EXPECT_EQ(arm.hitpointsLeft(), 4);
  // 0.4 s at 60 frames a second is 24 frames.
  const int prepare = room.framesUntil([&arm] { return arm.state() == GraspingArm::EntityState::Attacking; }, 60);
  EXPECT_NEAR(prepare, 24, 1) << "0.4 s";
  // The sound and the body flags come with the first step of the strike, one frame after the state
  // has changed.
  room.frame();
  EXPECT_EQ(room.audio.count(1003), 1);
  EXPECT_TRUE(arm.body()->damagesPlayer && arm.body()->interactsWithPlayerSword);
  arm.damage(1);
  EXPECT_EQ(arm.hitpointsLeft(), 3);
  // The player leaves during the strike: it finishes, then idles without striking again.
  room.holdPlayerFrom(arm, 8.0f, 0.5f);
  const int strike = room.framesUntil([&arm] { return arm.state() == GraspingArm::EntityState::Idle; }, 60);
  // The sound, the track, its 0.5 s, then the next phase.
  EXPECT_NEAR(strike, 1 + 30 + 1, 2) << "its 0.5 s \"attack\"";
  // Twice the length of a strike. The sound count stays at 1, so the arm did not start again with
  // the player 8 cells away.
  room.frames(60);
  EXPECT_EQ(room.audio.count(1003), 1);

  // Death: the fire burst 0.05 above the centre, and loot.
  Tests::RoomHarness::FixLootRolls();
  // Read before the arm is destroyed, for comparison with the burst.
  const auto [cx, cy] = GetCenterOfBB(arm.body()->bb);
  room.events.publish(Event::EnemyMassDestruction{});
  // Ids grow as objects are made, so starting at id + 1 looks only at what came after this arm.
  const auto bursts = room.made(FIRE, id + 1);
  ASSERT_EQ(bursts.size(), 1u);
  const auto [bx, by] = GetCenterOfBB(bursts[0]->body->bb);
  EXPECT_NEAR(bx, cx, 1e-5);
  EXPECT_NEAR(by, cy + 0.05f, 1e-5);
  // With the loot rolls fixed the arm gives 6 rubies. The eye further down is checked with the
  // same rolls and gives none.
  EXPECT_EQ(rubiesDrawnNextFrame(), 6);
}

TEST_F(PropsTest, AnEyeFadesInChasesForItsLifetimeSinksAndBurstsWithoutLoot) {
  Tests::RoomHarness::FixLootRolls();
  // A lifetime of 1 second means about 60 frames of chasing, which is checked below.
  const int id = room.spawn(CreatureHarness::SMALL_EYE, 0, 3, CreateLuaTable({{"lifetime", CreateLuaNumber(1.0)}}));
  SmallEyeArdur& eye = room.object<SmallEyeArdur>(id);
  room.holdPlayerAt(-5, 3);
  // Each step of a storyboard takes a frame: "invisible", then shown with its sound, then
  // "phase_in".
  room.frame();
  EXPECT_FALSE(eye.enemySurface()->visible);
  EXPECT_EQ(CreatureHarness::TrackOf(eye.enemySurface()), "invisible");
  room.frame();
  EXPECT_TRUE(eye.enemySurface()->visible);
  EXPECT_EQ(room.audio.count(22), 1);
  room.frame();
  EXPECT_EQ(CreatureHarness::TrackOf(eye.enemySurface()), "phase_in");
  EXPECT_FALSE(eye.body()->damagesPlayer || eye.body()->interactsWithPlayerSword);
  // 30 frames of the track, 30 more of waiting and one for the change of state make 61.
  const int phase = room.framesUntil([&eye] { return eye.state() == SmallEyeArdur::EntityState::Attack; }, 120);
  EXPECT_NEAR(phase, 61, 2) << "0.5 s of \"phase_in\" and 0.5 s more";
  room.frame();
  // The direction depends on where the player is, so only the length of the velocity is compared.
  EXPECT_NEAR(std::hypot(eye.body()->velocity.x, eye.body()->velocity.y), 0.2f, 1e-5);
  EXPECT_TRUE(eye.body()->damagesPlayer && eye.body()->interactsWithPlayerSword && eye.body()->interactsWithPlayer);
  const int chase = room.framesUntil([&eye] { return eye.state() == SmallEyeArdur::EntityState::Death; }, 120);
  EXPECT_NEAR(chase, 60, 2) << "its lifetime";
  room.frames(2);
  EXPECT_EQ(CreatureHarness::TrackOf(eye.enemySurface()), "dies");
  // Straight down at 0.1: the chase has ended and its direction no longer counts.
  EXPECT_TRUE(Tests::Same(eye.body()->velocity, Vector2(0.0f, -0.1f)));
  EXPECT_EQ(room.audio.count(39), 1);
  EXPECT_FALSE(eye.body()->damagesPlayer);
  const int sink = room.framesUntil([this, id] { return room.gone(id); }, 120);
  EXPECT_NEAR(sink, 61, 2);
  EXPECT_EQ(room.made(FIRE, id + 1).size(), 1u);
  EXPECT_EQ(room.audio.count(14), 1);
  EXPECT_EQ(rubiesDrawnNextFrame(), 0);

  // On the player it stays still: no NaN.
  const int still = room.spawn(CreatureHarness::SMALL_EYE, 4, 3, CreateLuaTable({{"lifetime", CreateLuaNumber(5.0)}}));
  SmallEyeArdur& other = room.object<SmallEyeArdur>(still);
  room.framesUntil([&other] { return other.state() == SmallEyeArdur::EntityState::Attack; }, 120);
  ASSERT_EQ(other.state(), SmallEyeArdur::EntityState::Attack);
  // Only the test moves the player.
  other.body()->damagesPlayer = false;
  // With both corners in the same place the eye has no direction to go in. Dividing by that
  // distance would give NaN; the velocity has to be exactly zero.
  room.presence->getProperty()->bb.x = other.body()->bb.x;
  room.presence->getProperty()->bb.y = other.body()->bb.y;
  room.presence->getProperty()->gravity = false;
  room.frame();
  EXPECT_TRUE(Tests::Same(other.body()->velocity, Vector2()));
}

TEST_F(PropsTest, AnEyeKilledWhileItFadesInSinksAndBurstsInsteadOfChasing) {
  // The lifetime of 5 seconds is far longer than the test waits before the kill, so the death can
  // only come from the event.
  const int id = room.spawn(CreatureHarness::SMALL_EYE, 0, 3, CreateLuaTable({{"lifetime", CreateLuaNumber(5.0)}}));
  SmallEyeArdur& eye = room.object<SmallEyeArdur>(id);
  room.holdPlayerAt(-5, 3);
  room.frames(3);
  ASSERT_EQ(eye.state(), SmallEyeArdur::EntityState::Default);
  room.events.publish(Event::EnemyMassDestruction{});
  // The state changes while the event is being published, before another frame has run.
  EXPECT_EQ(eye.state(), SmallEyeArdur::EntityState::Death);
  room.frames(2);
  EXPECT_TRUE(Tests::Same(eye.body()->velocity, Vector2(0.0f, -0.1f))) << "it sinks, not chases";
  EXPECT_FALSE(eye.body()->damagesPlayer);
  const int sink = room.framesUntil([this, id] { return room.gone(id); }, 120);
  EXPECT_NEAR(sink, 61, 2);
  EXPECT_EQ(room.made(FIRE, id + 1).size(), 1u);
}

TEST_F(PropsTest, FireOverAWalkerStopsItAndBurnsItOutASecondAfterTheLast) {
  Tests::RoomHarness::FixLootRolls();
  std::vector<std::string> achievements;
  Partner::SetAchievementSink([&achievements](const std::string& name) { achievements.push_back(name); });
  // A horizontal guide under it steers it.
  SurfaceProperty guide;
  guide.type = 10;
  guide.resolve = false;
  guide.activated = true;
  // The guide does not block the walker but gives it its velocity. Its level is entered anew
  // below, as the one from the constructor has no guide.
  room.addResource("GUIDE-HORIZONTAL", 16, 16, guide);
  Content::LevelBuilder level = room.level();
  level.place("GUIDE-HORIZONTAL", 0, 3, 2, 1);
  room.enter(level);
  const int id = room.spawn(CreatureHarness::GEAR_WALKER, 0, 3, nullptr);
  GearWalker& walker = room.object<GearWalker>(id);
  EXPECT_EQ(walker.body()->type, 1000);
  EXPECT_TRUE(walker.getInvincibility());
  room.frames(2);
  EXPECT_TRUE(Tests::Same(walker.body()->velocity, Vector2(0.3f, 0.0f))) << "the guide's speed";
  // A reference, so it follows the walker's box as it moves and is up to date when the fire is
  // laid over it.
  const BoundingBox& box = walker.body()->bb;
  // Publishes fire over the given box. The table is freed when the lambda returns, so handlers
  // have to be done with it by then; the checks right after each call confirm that they react at
  // once.
  auto fire = [this](const BoundingBox& b) {
    std::unique_ptr<LuaMember> data(CreateLuaTable({{"x", CreateLuaNumber(b.x)},
                                                    {"y", CreateLuaNumber(b.y)},
                                                    {"width", CreateLuaNumber(b.width)},
                                                    {"height", CreateLuaNumber(b.height)}}));
    room.events.publish(Event::ScriptEvent{GearWalker::EVT_DMG_FIRE, data.get()});
  };

  // Faulty fire and fire elsewhere change nothing; the faulty kinds are reported, not thrown.
  Tests::LogCapture log;
  std::unique_ptr<LuaMember> partial(CreateLuaTable({{"x", CreateLuaNumber(0.0)}}));
  // All four keys are there but x is a string, so checking for missing keys alone would not catch
  // it.
  std::unique_ptr<LuaMember> text(CreateLuaTable({{"x", CreateLuaString("a")}, {"y", CreateLuaNumber(0.0)},
                                                  {"width", CreateLuaNumber(1.0)}, {"height", CreateLuaNumber(1.0)}}));
  EXPECT_NO_THROW(room.events.publish(Event::ScriptEvent{"dmg-fire", nullptr}));
  EXPECT_NO_THROW(room.events.publish(Event::ScriptEvent{"dmg-fire", partial.get()}));
  EXPECT_NO_THROW(room.events.publish(Event::ScriptEvent{"dmg-fire", text.get()}));
  EXPECT_EQ(log.count("Script event 'dmg-fire' without a usable box"), 3);
  // A box one unit to the right of the walker is valid but does not touch it, so it is neither
  // reported nor does it set the walker on fire.
  fire(BoundingBox{box.x + 1.0f, box.y, box.width, box.height});
  // The event name is compared with its case, so this one is not taken for fire.
  room.events.publish(Event::ScriptEvent{"Dmg-fire", nullptr});
  EXPECT_FALSE(walker.burning());

  fire(box);
  EXPECT_TRUE(walker.burning());
  EXPECT_EQ(walker.body()->type, 0);
  EXPECT_FALSE(walker.body()->damagesPlayer);
  EXPECT_TRUE(Tests::Same(walker.body()->velocity, Vector2()));
  // One flame is drawn in the frame after the walker has caught fire; a second fire later brings a
  // second flame.
  EXPECT_EQ(room.drawnNextFrame(Res::Special::LanternFlames), 1);
  EXPECT_TRUE(Tests::Same(walker.body()->velocity, Vector2())) << "the guide lets go of it";
  // Together with the frame above this makes 30, half of the burning time, before the second fire
  // is laid.
  room.frames(29);
  fire(walker.body()->bb);
  EXPECT_EQ(room.drawnNextFrame(Res::Special::LanternFlames), 2);
  // The 1 is the frame already spent on counting the flames. If the second fire did not start the
  // second anew, the walker would be gone about 30 frames from here and not 60.
  const int burn = 1 + room.framesUntil([this, id] { return room.dead(id); }, 120);
  EXPECT_NEAR(burn, 60, 2) << "a second after the last fire";
  EXPECT_EQ(achievements, std::vector<std::string>{"fire_kill_orb"});
  EXPECT_EQ(room.made(FIRE, id + 1).size(), 1u);
  EXPECT_EQ(rubiesDrawnNextFrame(), 6);

  // Mass destruction: the burst, no achievement.
  const int other = room.spawn(CreatureHarness::GEAR_WALKER, 5, 3, nullptr);
  room.events.publish(Event::EnemyMassDestruction{});
  // Dead as soon as the event is published, without burning first; hence the achievement count
  // stays at 1.
  EXPECT_TRUE(room.dead(other));
  EXPECT_EQ(achievements.size(), 1u);
  EXPECT_EQ(room.made(FIRE, other + 1).size(), 1u);
}

TEST_F(PropsTest, NecroFireWaitsHiddenThenBurnsWithAGrowingBoxAndGoes) {
  struct Case {
    double delay;
  };
  for (const Case c : {Case{0.0}, Case{0.5}, Case{1.0}}) {
    const int id = room.spawn(CreatureHarness::NECRO_FIRE, 0, 3,
                         CreateLuaTable({{"delay", CreateLuaNumber(c.delay)}, {"damage", CreateLuaNumber(5)}}));
    NecroFire& fire = room.object<NecroFire>(id);
    // The height of one grid row. The box starts at a quarter of it, about 0.033, and later grows
    // to half, about 0.067.
    const float height = 0.13333334f;
    EXPECT_NEAR(fire.body()->bb.height, height * 0.25f, 1e-6);
    EXPECT_FLOAT_EQ(fire.body()->baseDamage, 5.0f);
    EXPECT_FALSE(fire.body()->interactsWithPlayerSword);
    const int hidden = room.framesUntil([&fire] { return fire.enemySurface()->visible; }, 120);
    // The delay in frames plus one for the step that shows the fire: 0.5 s gives 31 and 1 s gives
    // 61.
    EXPECT_NEAR(hidden, c.delay * 60 + 1, 1) << c.delay;
    EXPECT_TRUE(fire.body()->damagesPlayer);
    EXPECT_EQ(CreatureHarness::TrackOf(fire.enemySurface()), "burn_up");
    // The hit is answered with true, yet the single hit point is still there: damage does not put
    // the fire out.
    EXPECT_TRUE(fire.damage(3));
    EXPECT_EQ(fire.hitpointsLeft(), 1);
    // Past the 30 frames of "burn_up" and into "burn", where the box has its larger height.
    room.frames(34);
    EXPECT_NEAR(fire.body()->bb.height, height * 0.5f, 1e-6);
    const int rest = room.framesUntil([this, id] { return room.gone(id); }, 300);
    // 0.5 s of "burn_up", of "burn" twice, 0.375 s of "burn_down" (each wait may end a frame
    // late), a frame for each of the three later tracks to start and one for the room to
    // let it go.
    EXPECT_GE(34 + rest, 30 + 60 + 23 + 4) << c.delay;
    // With the 34 frames already run, the whole burning takes from 117 to 121 frames: 30, twice
    // 30, 23 for 0.375 s rounded up, 4 single steps, and up to 4 for late waits. The delay is not
    // part of it, as counting starts when the fire shows.
    EXPECT_LE(34 + rest, 30 + 60 + 23 + 4 + 4) << c.delay;
  }
}

} // namespace
} // namespace Velkor
