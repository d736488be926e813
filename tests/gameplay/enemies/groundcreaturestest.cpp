/*
 * Runs zombies and larvae in a simulated room and checks when they change state, how they move and
 * how they die. Each fixture builds a level with one creature, remembers its object id and looks
 * the creature up through it. A test then holds the player at a chosen distance, advances whole
 * frames and reads the creature's state, body, sprite, sounds and spawned objects. Durations are
 * counted in frames, 60 to a second, so 0.5 s takes about 30.
 */
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/enemies/larva.h"
#include "gameplay/enemies/zombie.h"
#include "physics/phys.h"
#include "gameplay/player/playerevents.h"
#include "profile/profile.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"
#include "support/creatureharness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Velkor {
namespace {

using Tests::CreatureHarness;

// The constructor already enters the level, so each test starts with a settled zombie. Calling
// enter again gives a new level with a new zombie.
class ZombieTest : public ::testing::Test {
protected:
  ZombieTest() { enter(); }

  // A zombie standing on the floor at cell x 0, the player five cells below the floor's far end.
  Zombie& enter() {
    Content::LevelBuilder level = room.level();
    level.place(CreatureHarness::ZOMBIE, 0, CreatureHarness::FLOOR + 2.0f, 1, 2);
    // The object id is the index of the level record, and the zombie was placed last, so it is the
    // record count minus one. Placing something after it would break this.
    id_ = static_cast<int>(level.data.records.size()) - 1;
    room.placePlayerInCell(-25.0f, CreatureHarness::FLOOR + 1.0f);
    room.enter(level);
    // Settled on the floor.
    room.frames(30);
    return zombie();
  }

  // Looked up on each call, because enter replaces the level and a reference taken earlier would
  // then point to a zombie of the old one.
  Zombie& zombie() { return room.object<Zombie>(id_); }
  Surface* sprite() { return zombie().enemySurface(); }

  CreatureHarness room;
  int id_ = -1;
};

TEST_F(ZombieTest, ItHidesUntilThePlayerIsWithinTenCellsAcrossAndEightUpOrDown) {
  const PhysicalProperties* body = zombie().body();
  EXPECT_FALSE(sprite()->visible);
  EXPECT_TRUE(sprite()->hideInStaticRender);
  EXPECT_FLOAT_EQ(body->baseDamage, 6.0f);
  EXPECT_TRUE(body->resolveStatic && body->gravity && !body->resolveDynamic && !body->affectedByDynamicStoppers);
  EXPECT_NEAR(body->bb.width, 0.04f, 1e-6);
  // Two grid rows of 0.1333 each, cut to 85 percent, make a box about 0.2267 high. The offset
  // below is 15 percent of one row, about -0.02.
  EXPECT_NEAR(body->bb.height, 0.26666668f * 0.85f, 1e-6);
  EXPECT_NEAR(body->bbOffsetY, -0.15f * 0.13333334f, 1e-7);
  EXPECT_EQ(zombie().hitpointsLeft(), 4);
  EXPECT_TRUE(zombie().ignoresKnockback());

  struct Case {
    float dx, dy;
    bool rises;
  };
  // The player held clear of the floor.
  const Case cases[] = {{9.9f, 3.0f, true},  {-9.9f, 7.9f, true},  {0.0f, -7.9f, true},
                        {10.0f, 3.0f, false}, {-3.0f, 8.0f, false}, {-10.0f, -8.0f, false}};
  // Both distances must be inside their limits and the limits themselves are outside: 9.9 across
  // with 3 up rises, 10.0 does not, and 8.0 up fails although it is only 3 across.
  for (const Case& c : cases) {
    // A case needs a zombie that still hides, and the one before may have risen.
    enter();
    room.holdPlayerFrom(zombie(), c.dx, c.dy);
    // Emptied after entering, so the count covers only the single frame that follows.
    room.audio.clear();
    room.frame();
    EXPECT_EQ(zombie().state(), c.rises ? Zombie::EntityState::Appearing : Zombie::EntityState::Hiding)
        << c.dx << ", " << c.dy;
    EXPECT_EQ(room.audio.count(86), c.rises ? 1 : 0);
  }
}

TEST_F(ZombieTest, ItRisesFacingThePlayerAndShufflesAfterItTurningOnlyBeyondACell) {
  room.holdPlayerFrom(zombie(), -5.0f, 3.0f);
  room.frame();
  ASSERT_EQ(zombie().state(), Zombie::EntityState::Appearing);
  EXPECT_TRUE(sprite()->visible);
  EXPECT_TRUE(sprite()->flipped(FLIP_HORIZONTAL)) << "the player is on its left";
  EXPECT_TRUE(room.audio.effects.back().force);
  EXPECT_EQ(CreatureHarness::TrackOf(sprite()), "appear");
  // Half a second is 30 frames, and at least one more passes before the state changes. The limit
  // of 40 ends the wait if it never does, which is why the state is asserted again afterwards.
  EXPECT_GE(room.framesUntil([this] { return zombie().state() == Zombie::EntityState::Walking; }, 40), 31);
  ASSERT_EQ(zombie().state(), Zombie::EntityState::Walking) << "after the 0.5 s of \"appear\"";
  EXPECT_EQ(CreatureHarness::TrackOf(sprite()), "walk");
  EXPECT_FLOAT_EQ(zombie().body()->velocity.x, -0.1f);

  // The player is now on the right but only half a cell away, so neither the velocity nor the
  // facing may change. At 1.5 cells, further down, both do.
  room.holdPlayerFrom(zombie(), 0.5f, 3.0f);
  room.frame();
  EXPECT_FLOAT_EQ(zombie().body()->velocity.x, -0.1f) << "within a cell it goes on as it was";
  EXPECT_TRUE(sprite()->flipped(FLIP_HORIZONTAL));
  room.holdPlayerFrom(zombie(), 1.5f, 6.0f);
  room.frame();
  EXPECT_FLOAT_EQ(zombie().body()->velocity.x, 0.1f);
  EXPECT_FALSE(sprite()->flipped(FLIP_HORIZONTAL));
}

TEST_F(ZombieTest, CloseByItRisesAsItFacedAndWalksRightWithThePlayerStraightAbove) {
  // At 1.5 cells to the left the zombie does rise, but without turning, so it still faces right.
  // Compare the test above, where 5 cells made it turn left.
  room.holdPlayerFrom(zombie(), -1.5f, 3.0f);
  room.frame();
  EXPECT_FALSE(sprite()->flipped(FLIP_HORIZONTAL)) << "within two cells it keeps its facing";
  room.holdPlayerFrom(zombie(), 0.0f, 3.0f);
  // One frame more than the 31 after which walking may begin, so the zombie has just set off.
  room.frames(32);
  ASSERT_EQ(zombie().state(), Zombie::EntityState::Walking);
  EXPECT_FLOAT_EQ(zombie().body()->velocity.x, 0.1f);
  EXPECT_FALSE(sprite()->flipped(FLIP_HORIZONTAL));
}

TEST_F(ZombieTest, KilledWhileRisingItBurstsIntoFlamesAndDiesAsEnemiesDo) {
  Tests::RoomHarness::FixLootRolls();
  room.holdPlayerFrom(zombie(), 3.0f, 3.0f);
  room.frame();
  ASSERT_EQ(zombie().state(), Zombie::EntityState::Appearing);
  // Taken before the killing hit, as the burst is compared with where the zombie was at that
  // moment.
  const auto [cx, cy] = GetCenterOfBB(zombie().body()->bb);
  const int kills = room.profile->enemiesKilled();
  // False means that the hit killed: all 4 hit points go at once.
  EXPECT_FALSE(zombie().damage(4));

  const auto bursts = room.made(Res::Particles::Explosion::Fire);
  ASSERT_EQ(bursts.size(), 1u);
  const auto [bx, by] = GetCenterOfBB(bursts[0]->body->bb);
  EXPECT_NEAR(bx, cx, 1e-5);
  EXPECT_NEAR(by, cy + 0.05f, 1e-5);
  EXPECT_FLOAT_EQ(bursts[0]->translation(AXIS_Z), 0.5f);
  EXPECT_EQ(bursts[0]->scriptArguments(), nullptr);

  // Longer than the 30 frames of the dying track, with a margin for the room to drop the object.
  room.frames(40);
  EXPECT_EQ(room.room->objectById(id_), nullptr) << "after its 0.5 s \"dies\"";
  EXPECT_EQ(room.profile->enemiesKilled(), kills + 1);
}

// Unlike the zombie fixture this one does not enter a level by itself: a test has to call enter
// before larva, as the id is -1 until then.
class LarvaTest : public ::testing::Test {
protected:
  // A larva on the floor at cell x 0 with a wall just on its left.
  Larva& enter() {
    Content::LevelBuilder level = room.level();
    level.place("TILE", -1, CreatureHarness::FLOOR + 1.0f);
    level.place(CreatureHarness::LARVA, 0, CreatureHarness::FLOOR + 1.0f, 2, 1);
    id_ = static_cast<int>(level.data.records.size()) - 1;
    room.enter(level);
    return larva();
  }

  Larva& larva() { return room.object<Larva>(id_); }

  CreatureHarness room;
  int id_ = -1;
};

TEST_F(LarvaTest, ItCrawlsLeftAndTurnsOnTheSecondUpdateAgainstAWall) {
  Larva& larva = enter();
  PhysicalProperties* body = larva.body();
  EXPECT_FLOAT_EQ(body->baseDamage, 8.0f);
  EXPECT_TRUE(body->resolveStatic && body->gravity && !body->resolveDynamic);
  // Two grid columns of 0.08 each, cut to 90 percent, give 0.144. The height is 40 percent of one
  // row, about 0.053.
  EXPECT_NEAR(body->bb.width, 0.16f * 0.9f, 1e-6);
  EXPECT_NEAR(body->bb.height, 0.13333334f * 0.4f, 1e-6);
  EXPECT_NEAR(body->bbOffsetY, -0.6f * 0.13333334f, 1e-7);
  EXPECT_EQ(larva.hitpointsLeft(), 6);
  EXPECT_EQ(CreatureHarness::TrackOf(larva.enemySurface()), "moving");
  EXPECT_FLOAT_EQ(body->velocity.x, -0.05f);
  EXPECT_FALSE(larva.enemySurface()->flipped(FLIP_HORIZONTAL));

  // Against the wall from the start.
  body->bb.x = GridCoordSystem::TranslateGridToNdc({0.0f, 0.0f, 0.0f, 0.0f, 0.0f}).x - 0.0005f;
  room.frame();
  // One update against the wall is not enough; the turn comes with the second.
  EXPECT_EQ(larva.state(), Larva::EntityState::MovingLeft);
  room.frame();
  EXPECT_EQ(larva.state(), Larva::EntityState::MovingRight);
  EXPECT_FLOAT_EQ(body->velocity.x, 0.05f);
  EXPECT_TRUE(larva.enemySurface()->flipped(FLIP_HORIZONTAL));
  room.frames(30);
  EXPECT_EQ(larva.state(), Larva::EntityState::MovingRight) << "nothing stops it on the right";
  EXPECT_FLOAT_EQ(body->velocity.x, 0.05f);
}

TEST_F(LarvaTest, KilledItWrithesStillHurtingThenSplattersWithoutLootOrKillCount) {
  Tests::RoomHarness::FixLootRolls();
  Larva& larva = enter();
  room.frames(60);
  const int kills = room.profile->enemiesKilled();
  // Five hits of 1 leave one of the 6 hit points. damage returns true as long as the larva
  // survives, and the sixth hit below returns false.
  for (int hit = 1; hit < 6; ++hit) {
    ASSERT_TRUE(larva.damage(1)) << hit;
    room.frames(9);
  }
  EXPECT_FALSE(larva.damage(1));
  EXPECT_EQ(larva.state(), Larva::EntityState::Writhe);
  EXPECT_FLOAT_EQ(larva.body()->velocity.x, 0.0f);
  EXPECT_EQ(CreatureHarness::TrackOf(larva.enemySurface()), "writhe");
  EXPECT_EQ(room.audio.count(88), 1);
  EXPECT_TRUE(room.audio.effects.back().force);

  // Still harmful: the player touching it is hurt; further hits change nothing.
  Tests::Recorder<Event::PlayerHurt> hurts(&room.events);
  const auto [lx, ly] = GetCenterOfBB(larva.body()->bb);
  room.holdPlayerCentre(lx, ly);
  // The frames spent here also count towards the time since the killing hit, so the number is kept
  // and added to below.
  int sinceKill = room.framesUntil([&hurts] { return !hurts.received.empty(); }, 10);
  EXPECT_LT(sinceKill, 10);
  EXPECT_TRUE(larva.body()->activated && larva.body()->damagesPlayer);
  larva.damage(1);
  EXPECT_EQ(larva.state(), Larva::EntityState::Writhe);
  // Takes the player away from the larva for the rest of the wait.
  room.holdPlayerAt(-20.0f, 0.0f);

  // Position and depth are read while the larva still exists; the splatter is compared with them
  // after it is gone.
  const Point g = larva.entityGrid();
  const float z = larva.entityZValue();
  sinceKill += room.framesUntil([this] { return !room.made(Res::Enemies::Graveyard::Splatter).empty(); }, 60);
  // 0.6 s at 60 frames a second is 36. The sum covers the frames until the player was hurt and the
  // frames after, and the extra hit in between must not have started the time anew.
  EXPECT_GE(sinceKill, 36) << "0.6 s after the killing hit";
  EXPECT_LE(sinceKill, 37);
  const auto splatters = room.made(Res::Enemies::Graveyard::Splatter);
  ASSERT_EQ(splatters.size(), 1u);
  EXPECT_TRUE(larva.removed);
  const Point cell = CreatureHarness::SpawnCell(splatters[0]);
  // The splatter's cell lies 3 columns left of the larva and 3.6 rows above it.
  EXPECT_NEAR(cell.x, g.x - 3.0f, 1e-3);
  EXPECT_NEAR(cell.y, g.y + 3.6f, 1e-3);
  EXPECT_FLOAT_EQ(splatters[0]->translation(AXIS_Z), z);
  const Scripting::LuaMember* args = splatters[0]->scriptArguments();
  ASSERT_NE(args, nullptr);
  EXPECT_DOUBLE_EQ(args->at("scaleX")->number(), 0.25);
  EXPECT_DOUBLE_EQ(args->at("scaleY")->number(), 0.25);

  room.frames(2);
  EXPECT_EQ(room.room->objectById(id_), nullptr);
  // Unlike the zombie, a dead larva leaves the profile's kill count as it was.
  EXPECT_EQ(room.profile->enemiesKilled(), kills);
  EXPECT_EQ(room.made("", id_ + 1).size(), 1u) << "the splatter, no loot";
}

} // namespace
} // namespace Velkor
