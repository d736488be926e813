/*
 * Spawns bullets into an empty test room and checks their rest, flight, trail, fading and end by
 * counting frames at 60 a second. A bullet in flight drops copies of itself under the same
 * resource name, so the tests tell them apart by id: whatever was made after the bullet has a
 * higher one. Copies go through the same class but fade out and drop nothing. The shield test
 * covers both a real meeting and direct calls of the contact handler.
 */
#include "gameplay/enemies/conduitbullet.h"
#include "gameplay/enemies/creaturekit.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "support/creatureharness.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace Velkor {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaNumber;
using Scripting::CreateLuaString;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;
using Tests::CreatureHarness;
const std::string& BULLET = Res::Enemies::Sanctum::Conduit::Bullet;

class ConduitBulletTest : public ::testing::Test {
protected:
  ConduitBulletTest() {
    // A fixed seed makes whatever is random in the bullets' behaviour the same on every run.
    std::srand(7);
    room.enter(room.level());
  }

  int spawn(float gx, float gy, LuaMember* args) {
    int id = -1;
    // The spawner takes over the arguments, and null stands for none. The id is filled in during
    // the call, so the bullet can be looked up right away.
    room.room->itemSpawner()->spawnGrid(BULLET, &id, gx, gy, 0.2f, std::unique_ptr<LuaMember>(args), "");
    return id;
  }
  ConduitBullet& bullet(int id) { return room.object<ConduitBullet>(id); }
  // Ask this before fetching a bullet that may have ended; a reference kept from earlier is no
  // longer good once it has.
  bool gone(int id) const { return room.room->objectById(id) == nullptr; }

  CreatureHarness room;
};

TEST_F(ConduitBulletTest, ItRestsATenthThenFliesThroughTilesDroppingACopyEachFrameAndGoesAtThreeSecondsUnfaded) {
  // A column of tiles in its way.
  const int id = spawn(0, 3, CreateLuaTable({{"vx", CreateLuaNumber(0.5)}, {"vy", CreateLuaNumber(-0.1)}}));
  ConduitBullet& shot = bullet(id);
  const PhysicalProperties* body = shot.body();
  EXPECT_FLOAT_EQ(body->baseDamage, 16.0f);
  EXPECT_EQ(body->type, 31);
  EXPECT_TRUE(body->typeWhitelist.count(31) == 1 && body->resolveOptOut && body->damagesPlayer);
  EXPECT_FALSE(body->resolveStatic || body->resolveDynamic || body->gravity || body->interactsWithPlayerSword);
  EXPECT_NEAR(body->bb.width, 0.08f * 0.5f, 1e-6);

  // Five frames are 0.083 s, still within the rest; two more make 0.117 s and the velocity from
  // the arguments applies.
  room.frames(5);
  EXPECT_TRUE(Tests::Same(body->velocity, Vector2())) << "at rest for 0.1 s";
  room.frames(2);
  EXPECT_TRUE(Tests::Same(body->velocity, Vector2(0.5f, -0.1f)));

  // One copy per frame, each at (gx - 1, gy + 1) of the bullet when it was dropped: after
  // that frame's move.
  room.frame();
  const Point g = shot.entityGrid();
  // Starting at id + 1 leaves out the bullet itself. Eight frames have run, and copies are dropped
  // during the rest too, so there are eight.
  const auto copies = room.idsMade(BULLET, id + 1);
  EXPECT_EQ(copies.size(), 8u);
  ConduitBullet& last = bullet(copies.back());
  EXPECT_TRUE(last.fadeCopy());
  const Point cell = CreatureHarness::SpawnCell(last.enemySurface());
  EXPECT_NEAR(cell.x, g.x - 1.0f, 0.02f);
  EXPECT_NEAR(cell.y, g.y + 1.0f, 0.02f);
  EXPECT_FLOAT_EQ(last.enemySurface()->translation(AXIS_Z), 1.0f);

  // A copy harms for 0.1 s, then fades harmless, lingers under a second and goes.
  ConduitBullet& first = bullet(copies.front());
  // The id is kept because the reference to the first copy ends with the copy, and the wait below
  // outlives it.
  const int firstId = copies.front();
  // Dropped in the first frame, it is seven frames old, past its 0.1 s of harm; the last one is
  // new and still harms.
  EXPECT_EQ(first.state(), ConduitBullet::EntityState::FadeOut);
  EXPECT_FALSE(first.body()->damagesPlayer);
  EXPECT_TRUE(Tests::Same(first.body()->velocity, Vector2())) << "copies stay where they were left";
  EXPECT_TRUE(last.body()->damagesPlayer);
  // Each step of a storyboard takes its own frame: the track follows the next.
  room.frame();
  EXPECT_EQ(CreatureHarness::TrackOf(first.enemySurface()), "fade_out");
  // The 1 is the frame just run. The fade is 22.5 frames and the lingering adds less than 60,
  // hence a bound of 85 above.
  const int fading = 1 + room.framesUntil([this, firstId] { return gone(firstId); }, 200);
  EXPECT_GE(fading, 20) << "0.375 s of \"fade_out\"";
  EXPECT_LT(fading, 85) << "and under a second of lingering";

  // The bullet itself never fades: removed at 3 s.
  int frames = 8 + fading;
  // Goes on from the frames already run. The condition doubles as a check in each frame that the
  // bullet is still visible and not fading, and it returns first when the bullet is gone, before
  // looking it up.
  frames += room.framesUntil([this, id, &frames] {
    if (gone(id)) return true;
    ConduitBullet& alive = bullet(id);
    EXPECT_TRUE(alive.enemySurface()->visible);
    EXPECT_EQ(alive.state(), ConduitBullet::EntityState::Default);
    return false;
  }, 300);
  EXPECT_NEAR(frames, 180, 2);
}

TEST_F(ConduitBulletTest, WithoutArgumentsItStaysPutAndACopyFlyingOnFadesWithoutATrail) {
  Tests::LogCapture log;
  // Text where a number is expected gives a warning and counts as no speed.
  const int id = spawn(0, 3, CreateLuaTable({{"vx", CreateLuaString("fast")}}));
  EXPECT_EQ(log.count("Level argument 'vx' of test/creatures.level is a string"), 1);
  const int bare = spawn(5, 3, nullptr);
  const float x = bullet(id).body()->bb.x;
  room.frames(30);
  EXPECT_FLOAT_EQ(bullet(id).body()->bb.x, x);
  EXPECT_TRUE(Tests::Same(bullet(bare).body()->velocity, Vector2()));
  const auto copies = room.made(BULLET, bare + 1);
  // Two bullets over 30 frames make up to 60 copies; the lower bound leaves room for the earliest,
  // whose time may already be up.
  ASSERT_GE(copies.size(), 50u) << "both drop a copy each frame";
  int onSpot = 0;
  const Point g = bullet(id).entityGrid();
  for (Surface* copy : copies) {
    const Point cell = CreatureHarness::SpawnCell(copy);
    // Only copies of the first bullet can match: those of the other lie five cells to the right.
    if (std::fabs(cell.x - (g.x - 1.0f)) < 0.02f && std::fabs(cell.y - (g.y + 1.0f)) < 0.02f) ++onSpot;
  }
  EXPECT_GE(onSpot, 25) << "all on the same spot";

  // Made directly as a copy, but with a speed, which the copies in a trail do not have.
  const int copy = spawn(-10, 3, CreateLuaTable({{"vx", CreateLuaNumber(0.3)}, {"fadeout", CreateLuaBoolean(true)}}));
  room.frames(5);
  EXPECT_TRUE(Tests::Same(bullet(copy).body()->velocity, Vector2()));
  room.frames(2);
  EXPECT_EQ(bullet(copy).state(), ConduitBullet::EntityState::FadeOut);
  EXPECT_FLOAT_EQ(bullet(copy).body()->velocity.x, 0.3f) << "it moves on while it fades";
  EXPECT_FALSE(bullet(copy).body()->damagesPlayer);
  // The two bullets from before still drop copies, near columns -1 and 4. One from this copy would
  // lie near -11, so -6 separates them.
  for (Surface* other : room.made(BULLET, copy + 1))
    EXPECT_GT(CreatureHarness::SpawnCell(other).x, -6.0f) << "a copy drops no trail of its own";
}

TEST_F(ConduitBulletTest, TheShieldTurnsItBackOnceAndLeavesItHarmless) {
  // The bullet runs no collision search of its own: only a shield that searches, as the
  // player's does, meets it.
  room.raiseShieldAt(3, 3);
  const int id = spawn(0, 3, CreateLuaTable({{"vx", CreateLuaNumber(0.6)}}));
  ConduitBullet& shot = bullet(id);
  const int frames = room.framesUntil([&shot] { return shot.deflected(); }, 90);
  ASSERT_LT(frames, 90) << "it never met the shield";
  EXPECT_FLOAT_EQ(shot.body()->velocity.x, -0.6f);
  EXPECT_TRUE(shot.body()->blocked);
  EXPECT_GE(room.audio.count(1017), 1);
  // The two sounds go together, so equal counts show that neither played alone.
  EXPECT_EQ(room.audio.count(1017), room.audio.count(1021));

  // Further contacts: no sound, the velocity left alone.
  const int sounds = room.audio.count(1017);
  // Calls the handler directly for a second contact. A second reversal would send the bullet
  // forward again, to 0.6.
  shot.blockedByPlayer(shot.enemySurface(), shot.body());
  EXPECT_EQ(room.audio.count(1017), sounds);
  EXPECT_FLOAT_EQ(shot.body()->velocity.x, -0.6f);

  // A purely vertical one: both sounds, still moving as before.
  const int up = spawn(-10, 3, CreateLuaTable({{"vy", CreateLuaNumber(0.4)}}));
  // Seven frames take it past its rest, so it has its speed when the contact comes.
  room.frames(7);
  ConduitBullet& vertical = bullet(up);
  vertical.blockedByPlayer(vertical.enemySurface(), vertical.body());
  EXPECT_EQ(room.audio.count(1017), sounds + 1);
  EXPECT_EQ(room.audio.count(1021), sounds + 1);
  // Turning back changes only the sideways speed. Here that is 0, so the bullet keeps rising at
  // 0.4, though it counts as deflected.
  EXPECT_TRUE(Tests::Same(vertical.body()->velocity, Vector2(0.0f, 0.4f)));
  EXPECT_TRUE(vertical.deflected());
}

} // namespace
} // namespace Velkor
