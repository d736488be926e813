/*
 * Runs projectiles, fireballs and poison drops frame by frame in a test room and checks how they
 * fly, what they hurt and what ends them. Objects either are spawned into the running room or come
 * from records placed in a level before it is entered; for placed ones the record's index serves
 * as the object's id. The tests keep a pointer to the physics body, step 60 frames to the second
 * and take an inactive body as death. Sound counts add up over a whole test, so later expectations
 * include the earlier shots.
 */
#include "core/exceptions.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/enemies/fireballround.h"
#include "gameplay/enemies/poisondrop.h"
#include "gameplay/enemies/projectile.h"
#include "physics/phys.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "support/creatureharness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Velkor {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaNumber;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;
using Tests::CreatureHarness;
const std::string& FIREBALL = Res::Enemies::Common::Fireball;

// A wall of tiles in column x from the floor up.
void Wall(Content::LevelBuilder& level, float x) {
  for (int y = CreatureHarness::FLOOR + 1; y <= 8; ++y) level.place("TILE", x, static_cast<float>(y));
}

class ShotsTest : public ::testing::Test {
protected:
  // Each test starts in the harness's plain level. Tests that need walls, shields or placed shots
  // enter an extended copy, and look up their objects after that.
  ShotsTest() { room.enter(room.level()); }


  // Frames until the object's body is inactive (it died), at most limit.
  int framesToDeath(int id, int limit) {
    // The body is looked up once, before any frame runs, so the object must still be in the room
    // when this is called. The count starts from this call; frames run earlier have to be added by
    // the caller.
    const PhysicalProperties* body = room.room->surfaceOf(room.room->objectById(id))->body;
    return room.framesUntil([body] { return !body->activated; }, limit);
  }

  CreatureHarness room;
};

TEST_F(ShotsTest, AProjectileFliesFromItsIntroAndLivesItsTimeoutAfterIt) {
  struct Case {
    const char* kind;
    double timeout;
    int frames; // to its death
  };
  // At 60 frames a second, 150 frames are a 0.5 s intro plus the 2 s timeout, and 120 are the
  // timeout alone for the kind without an intro. A timeout of 0 ends the shot in its first frame.
  const Case cases[] = {{CreatureHarness::PROJECTILE, 2.0, 150}, {CreatureHarness::BOLT, 2.0, 120},
                        {CreatureHarness::BOLT, 0.0, 1}};
  for (const Case& c : cases) {
    const int id = room.spawn(c.kind, 0, 3, CreateLuaTable({{"timeout", CreateLuaNumber(c.timeout)},
                                                       {"vx", CreateLuaNumber(0.3)},
                                                       {"vy", CreateLuaNumber(-0.1)}}));
    Projectile& shot = room.object<Projectile>(id);
    const PhysicalProperties* body = shot.body();
    const float x = body->bb.x;
    const bool intro = std::string(c.kind) == CreatureHarness::PROJECTILE;
    EXPECT_EQ(CreatureHarness::TrackOf(shot.enemySurface()), intro ? "spawn" : "default");
    // Runs up to 15 frames but stops one short of the expected death: 15 for the long cases, 0 for
    // the case that dies in frame 1. The same number is added back to the rest below to get the
    // whole lifetime.
    room.frames(std::min(c.frames - 1, 15));
    if (c.frames > 15) {
      // 15 frames are 0.25 s, so 0.3 a second moves the box by 0.075. The shot with an intro
      // covers the same distance while still in its "spawn" track.
      EXPECT_NEAR(body->bb.x, x + 0.3f * 15 / 60.0f, 1e-4) << "it moves from the start";
      EXPECT_EQ(CreatureHarness::TrackOf(shot.enemySurface()), intro ? "spawn" : "default");
    }
    const int rest = framesToDeath(id, 400);
    EXPECT_NEAR(std::min(c.frames - 1, 15) + rest, c.frames, 1) << c.kind << " " << c.timeout;
    // The body is not read after this point, as the object leaves the room within these frames.
    room.frames(2);
    EXPECT_EQ(room.room->objectById(id), nullptr) << "no death track: gone in its first dying frame";
    EXPECT_EQ(room.audio.count(14), 0) << "no death sound";
  }
}

TEST_F(ShotsTest, AProjectileTakesItsSizeAndDamageFromItsArgumentsAndPassesTheSword) {
  const int plain = room.spawn(CreatureHarness::BOLT, 0, 3, nullptr);
  const int shaped = room.spawn(CreatureHarness::BOLT, 3, 3,
                           CreateLuaTable({{"scaleX", CreateLuaNumber(0.5)}, {"damage", CreateLuaNumber(3)}}));
  const PhysicalProperties* body = room.object<Projectile>(plain).body();
  EXPECT_FLOAT_EQ(body->baseDamage, 1.0f);
  EXPECT_FALSE(body->resolveStatic || body->resolveDynamic || body->gravity || body->affectedByDynamicStoppers ||
               body->interactsWithPlayerSword);
  EXPECT_TRUE(body->damagesPlayer);
  Projectile& shot = room.object<Projectile>(shaped);
  const auto cell = GridCoordSystem::TranslateGridToNdc({3.0f, 3.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_FLOAT_EQ(shot.body()->baseDamage, 3.0f);
  EXPECT_NEAR(shot.body()->bb.width, 0.04f, 1e-6);
  // The box is 0.04 wide, so 0.02 from its left edge is its middle. Comparing middles rather than
  // edges shows that scaling shrinks the box around its centre and not towards a corner.
  EXPECT_NEAR(shot.body()->bb.x + 0.02f, cell.x + cell.w, 1e-6) << "about the same centre";

  PhysicalProperties sword;
  sword.interactionType = Enemy::PLAYER_WEAPON;
  sword.activated = true;
  sword.baseDamage = 5.0f;
  // The sword gets the shot's own box, a full overlap, and the contact is reported by hand without
  // a physics step. The shot stays active and no hit sound is counted, although the sword carries
  // damage.
  sword.bb = shot.body()->bb;
  shot.onCollide(shot.body(), &sword);
  EXPECT_TRUE(shot.body()->activated);
  EXPECT_EQ(room.audio.count(13), 0);
}

TEST_F(ShotsTest, TheShieldBlocksAProjectileOnceAndItEndsWithItsBlockTrack) {
  Content::LevelBuilder level = room.level();
  level.place(CreatureHarness::SHIELD, 2, 3);
  room.enter(level);
  const int id = room.spawn(CreatureHarness::PROJECTILE, 0, 3, CreateLuaTable({{"vx", CreateLuaNumber(0.6)}}));
  Projectile& shot = room.object<Projectile>(id);
  const int frames = room.framesUntil([&shot] { return shot.blocked(); }, 60);
  ASSERT_LT(frames, 60) << "it never met the shield";
  EXPECT_TRUE(Tests::Same(shot.body()->velocity, Vector2()));
  EXPECT_TRUE(shot.body()->blocked);
  EXPECT_FALSE(shot.body()->damagesPlayer);
  EXPECT_EQ(CreatureHarness::TrackOf(shot.enemySurface()), "block");
  // 10 frames are about 0.17 s of the 0.25 s track, so the shot is still active here. About 5 of
  // the 15 frames remain, which the limit of 6 below allows for.
  room.frames(10);
  EXPECT_TRUE(shot.body()->activated) << "the block track lasts 0.25 s";
  EXPECT_EQ(room.audio.count(54), 1) << "it still touches the shield, but was blocked once";
  EXPECT_LE(framesToDeath(id, 60), 6);

  // Without a block track it ends in the next update.
  const int bolt = room.spawn(CreatureHarness::BOLT, 0, 3, CreateLuaTable({{"vx", CreateLuaNumber(0.6)}}));
  Projectile& other = room.object<Projectile>(bolt);
  room.framesUntil([&other] { return other.blocked(); }, 60);
  EXPECT_LE(framesToDeath(bolt, 60), 1);
  EXPECT_EQ(room.audio.count(54), 2);
}

TEST_F(ShotsTest, ASurfaceWithoutAnimationIsNoProjectile) {
  try {
    room.spawn(CreatureHarness::BARE_SHOT, 0, 3, nullptr);
    // Reached when the spawn returns normally, which fails the test. The exception has to name
    // both the level and the kind, so that a bad placement can be found from the message.
    FAIL() << "no exception";
  } catch (const EntityException& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("test/creatures.level"), std::string::npos) << message;
    EXPECT_NE(message.find(CreatureHarness::BARE_SHOT), std::string::npos) << message;
  }
  // The room must still be able to run a frame after the failed spawn.
  room.frame();
}

TEST_F(ShotsTest, AFireballFliesUntilAWallStopsTheSpeedItIsJudgedOn) {
  Content::LevelBuilder level = room.level();
  Wall(level, 8);
  level.place(FIREBALL, 0, 2, 2, 2);
  level.number("vx", 0.5);
  // The index of the record just placed, which is also the id to look it up by. The wall's tiles
  // come first in the records, so the index is taken from the size and not written as a constant.
  // The next place adds one record, hence the + 1 for the second fireball.
  const int straight = static_cast<int>(level.data.records.size()) - 1;
  level.place(FIREBALL, 0, -3, 2, 2);
  level.number("vx", 0.3).number("vy", -0.3);
  const int diagonal = straight + 1;
  room.enter(level);
  const PhysicalProperties* flying = room.object<FireballRound>(straight).body();
  const PhysicalProperties* falling = room.object<FireballRound>(diagonal).body();
  EXPECT_FLOAT_EQ(flying->baseDamage, 4.0f);
  EXPECT_TRUE(flying->resolveStatic && !flying->resolveDynamic && !flying->interactsWithPlayerSword);
  // The box is 0.35 of the 0.16 width, 0.056, so the fireball touches things with a much smaller
  // area than a full-width box would.
  EXPECT_NEAR(flying->bb.width, 0.16f * 0.35f, 1e-6);

  const float wall = GridCoordSystem::TranslateGridToNdc({8.0f, 0.0f, 0.0f, 0.0f, 0.0f}).x;
  // The room frees a fireball's body once it is done with it: each body is read while its
  // fireball is still in the room, and its last state kept.
  struct Seen {
    bool activated = true;
    BoundingBox bb;
  } straightSeen{true, flying->bb}, diagonalSeen{true, falling->bb};
  // Copies the body's state while the fireball exists. Once the object is gone it only clears the
  // active flag and leaves the box from the last sighting, which the wall checks below compare.
  const auto look = [this](int id, Seen* seen) -> const PhysicalProperties* {
    const auto* fireball = dynamic_cast<FireballRound*>(room.room->objectById(id));
    const PhysicalProperties* body = fireball != nullptr ? fireball->body() : nullptr;
    if (body == nullptr) {
      seen->activated = false;
      return nullptr;
    }
    *seen = {body->activated, body->bb};
    return body;
  };
  bool landed = false;
  // Ends with the slower fireball. Both start in column 0 and head for the wall at column 8, one
  // at 0.5 and the other at 0.3 sideways, so the faster one should be gone by then too. The 200
  // frames keep a fireball that never dies from hanging the test.
  for (int frame = 0; frame < 200 && diagonalSeen.activated; ++frame) {
    room.frame();
    const PhysicalProperties* straightBody = look(straight, &straightSeen);
    if (straightBody != nullptr && straightBody->activated) {
      EXPECT_TRUE(Tests::Same(straightBody->velocity, Vector2(0.5f, 0.0f))) << frame;
    }
    const PhysicalProperties* diagonalBody = look(diagonal, &diagonalSeen);
    // A vertical speed of exactly 0 on an active body means the floor took the fall of -0.3 away
    // without ending the fireball. Losing its sideways speed at the wall is what ends it.
    landed = landed || (diagonalBody != nullptr && diagonalBody->activated && diagonalBody->velocity.y == 0.0f);
  }
  look(straight, &straightSeen);
  EXPECT_FALSE(straightSeen.activated);
  EXPECT_FALSE(diagonalSeen.activated);
  EXPECT_TRUE(landed) << "the floor stopped its fall and it flew on";
  EXPECT_NEAR(straightSeen.bb.x + straightSeen.bb.width, wall, 0.01f);
  EXPECT_NEAR(diagonalSeen.bb.x + diagonalSeen.bb.width, wall, 0.01f);
  EXPECT_EQ(room.audio.count(77), 2) << "each launched with a sound";
  EXPECT_EQ(room.audio.count(14), 0);
}

TEST_F(ShotsTest, AFireballEndsAtOnceWithoutSpeedOrLifeAndRestsAtTheWallWhenItSurvives) {
  struct Case {
    const char* name;
    LuaMember* args;
    int frames; // to its death; -1: alive after 1.5 s
  };
  const Case cases[] = {
      {"no speed", nullptr, 1},
      {"no life", CreateLuaTable({{"vx", CreateLuaNumber(0.5)}, {"life_time", CreateLuaNumber(0.0)}}), 1},
      {"surviving", CreateLuaTable({{"vx", CreateLuaNumber(0.5)}, {"survive_collision", CreateLuaBoolean(true)},
                                    {"mute_sound", CreateLuaBoolean(true)}}), -1},
      {"short-lived", CreateLuaTable({{"vx", CreateLuaNumber(0.5)}, {"survive_collision", CreateLuaBoolean(true)},
                                      {"life_time", CreateLuaNumber(1.0)}}), 60},
  };
  Content::LevelBuilder level = room.level();
  Wall(level, 4);
  room.enter(level);
  const float wall = GridCoordSystem::TranslateGridToNdc({4.0f, 0.0f, 0.0f, 0.0f, 0.0f}).x;
  for (const Case& c : cases) {
    const int id = room.spawn(FIREBALL, 0, 2, c.args);
    const PhysicalProperties* body = room.object<FireballRound>(id).body();
    // The limit of 90 frames is 1.5 s, longer than each finite case needs. For the surviving
    // fireball the count has no meaning, so its position is checked instead.
    const int frames = framesToDeath(id, 90);
    if (c.frames < 0) {
      EXPECT_TRUE(body->activated) << c.name;
      EXPECT_NEAR(body->bb.x + body->bb.width, wall, 0.01f) << c.name << ": resting against the wall";
    } else {
      EXPECT_NEAR(frames, c.frames, 1) << c.name;
    }
  }
  // Four fireballs were spawned and one was muted. The two that end in their first frame still
  // make their launch sound.
  EXPECT_EQ(room.audio.count(77), 3) << "all but the muted one";
}

TEST_F(ShotsTest, TheShieldEndsAFireball) {
  Content::LevelBuilder level = room.level();
  level.place(CreatureHarness::SHIELD, 3, 3);
  room.enter(level);
  const int id =
      room.spawn(FIREBALL, 0, 4, CreateLuaTable({{"vx", CreateLuaNumber(0.5)}, {"damage", CreateLuaNumber(7)}}));
  EXPECT_FLOAT_EQ(room.object<FireballRound>(id).body()->baseDamage, 7.0f);
  EXPECT_LT(framesToDeath(id, 60), 60);
}

TEST_F(ShotsTest, APoisonDropFallsHurtingAndBurstsWhereItLands) {
  Content::LevelBuilder level = room.level();
  level.place(CreatureHarness::DROP, 0, 0);
  const int falling = static_cast<int>(level.data.records.size()) - 1;
  // One row above the floor row, so this drop already rests on the floor and has nothing to fall
  // through.
  level.place(CreatureHarness::DROP, 3, CreatureHarness::FLOOR + 1);
  const int resting = falling + 1;
  room.enter(level);
  const PhysicalProperties* body = room.object<PoisonDrop>(falling).body();
  EXPECT_FLOAT_EQ(body->baseDamage, 4.0f);
  EXPECT_TRUE(body->gravity && body->resolveStatic && !body->resolveDynamic && !body->interactsWithPlayerSword);
  EXPECT_TRUE(body->damagesPlayer);
  EXPECT_TRUE(room.room->surfaceOf(room.room->objectById(falling))->visible);

  // A drop that is not falling counts as landed, so the resting one bursts in this frame while the
  // other is still on its way down.
  room.frame();
  EXPECT_FALSE(room.object<PoisonDrop>(resting).body()->activated) << "not falling at its first update";
  EXPECT_TRUE(body->activated);
  // The player is brought close only now, after the resting drop has burst, so the single sound
  // expected below belongs to the falling one.
  room.holdPlayerAt(1.0f, CreatureHarness::FLOOR + 2.0f);
  const int frames = framesToDeath(falling, 120);
  EXPECT_LT(frames, 120);
  const float floor = GridCoordSystem::TranslateGridToNdc({0.0f, CreatureHarness::FLOOR, 0.0f, 0.0f, 0.0f}).y;
  // The box's y is its top edge and y grows upwards, so subtracting the height gives the bottom
  // edge, which should meet the top of the floor.
  EXPECT_NEAR(body->bb.y - body->bb.height, floor, 0.01f) << "it burst on the floor";
  EXPECT_EQ(room.audio.count(19), 1) << "near the player";
  room.frames(2);
  EXPECT_TRUE(room.made("", resting + 1).empty()) << "no loot";
}

} // namespace
} // namespace Velkor
