/*
 * Runs fire-eye skull turrets in a test room and checks when they shoot, how near the player must
 * be, and where each fireball starts and heads. A test builds a room around one turret with
 * enter(), which also pins the player within range, then steps frames until fireballs turn up.
 * Fireballs are told apart by object id: next_ marks the first id not yet counted, and shots()
 * moves it on, so looking at the shots also uses them up. That is why one framesToShot() after
 * another measures the gap between two volleys.
 */
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/enemies/fireeyeskullboth.h"
#include "gameplay/enemies/fireeyeskullhorizontal.h"
#include "gameplay/enemies/fireeyeskullvertical.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "support/creatureharness.h"

#include <gtest/gtest.h>

#include <vector>

namespace Velkor {
namespace {

using Tests::CreatureHarness;
const std::string& FIREBALL = Res::Enemies::Common::Fireball;

// The surface must carry script arguments, since the pointer is followed unchecked.
double Number(const Surface* surface, const std::string& key) {
  return surface->scriptArguments()->at(key)->number();
}

class TurretsTest : public ::testing::Test {
protected:
  // A turret of the kind at cell (0, 0), with "offset" unless it is negative, the player held
  // five cells to its right.
  ShootBlock& enter(const char* kind, double offset = -1.0) {
    Content::LevelBuilder level = room.level();
    level.place(kind, 0, 0, 2, 2);
    if (offset >= 0.0) level.number("offset", offset);
    // The turret is the last record placed and an object's id is the index of its record, so size
    // - 1 finds it. Ids from the next one on belong to things made while the room runs.
    id_ = static_cast<int>(level.data.records.size()) - 1;
    next_ = id_ + 1;
    room.enter(level);
    ShootBlock& turret = room.object<ShootBlock>(id_);
    holdPlayer(turret, 5.0f, 0.0f);
    return turret;
  }

  void holdPlayer(const ShootBlock& turret, float dx, float dy) { room.holdPlayerFrom(turret, dx, dy); }

  // The fireballs spawned since the last call, in the order they came.
  std::vector<Surface*> shots() {
    std::vector<Surface*> fresh;
    for (int id : room.idsMade(FIREBALL, next_)) {
      fresh.push_back(room.room->surfaceOf(room.room->objectById(id)));
      // Stepping past each id keeps a fireball from being returned twice. This relies on the ids
      // coming in rising order.
      next_ = id + 1;
    }
    return fresh;
  }

  // Frames until a shot, at most limit.
  int framesToShot(int limit) { return room.framesUntil([this] { return !shots().empty(); }, limit); }

  CreatureHarness room;
  int id_ = -1;
  int next_ = 0;
};

TEST_F(TurretsTest, TheFirstShotComesOneAndAHalfSecondsAfterTheOffset) {
  struct Case {
    double offset; // < 0: no argument at all
    double firstShot;
  };
  // An offset of 0.75 puts the first shot at 0.75 + 1.5 = 2.25 s, which is frame 135 at 60 a
  // second; frames 135 to 137 pass. With no argument the turret has to act as with offset 0.
  for (const Case& c : {Case{0.75, 2.25}, Case{0.0, 1.5}, Case{-1.0, 1.5}}) {
    ShootBlock& turret = enter(CreatureHarness::EYE_H, c.offset);
    const int frames = framesToShot(400);
    EXPECT_GE(frames / 60.0, c.firstShot - 1e-9) << c.offset;
    EXPECT_LE(frames / 60.0, c.firstShot + 2.5 / 60.0) << c.offset;
    const int period = framesToShot(200);
    EXPECT_GE(period, 90) << "1.5 s apart, plus at most a frame";
    EXPECT_LE(period, 91);
    const PhysicalProperties* body = turret.body();
    EXPECT_FALSE(body->interactsWithPlayerSword || body->interactsWithPlayer || body->damagesPlayer);
    EXPECT_TRUE(body->resolveDynamic);
    EXPECT_FALSE(turret.enemySurface()->hideInStaticRender);
  }
}

TEST_F(TurretsTest, ItFiresOnlyWhileThePlayerIsWithinTwentyTwoByFifteenCells) {
  ShootBlock& turret = enter(CreatureHarness::EYE_H, 0.0);
  // The first wait lines the count up with a shot, so the second measures a whole gap and not the
  // rest of one.
  framesToShot(200);
  const int period = framesToShot(200);
  struct Case {
    float dx, dy;
    bool fires;
  };
  // Both limits are exclusive: 21.9 cells across fires and 22.0 does not, 14.9 up or down fires
  // and 15.0 does not. The axes are judged separately, so (21.9, 14.9) fires although it is about
  // 26.5 cells away.
  const Case cases[] = {{21.9f, 0.0f, true},   {-21.9f, 14.9f, true}, {0.0f, -14.9f, true},
                        {22.0f, 0.0f, false},  {-22.0f, 3.0f, false}, {0.0f, 15.0f, false},
                        {10.0f, -15.0f, false}, {21.9f, 14.9f, true}};
  for (const Case& c : cases) {
    holdPlayer(turret, c.dx, c.dy);
    // One whole period: exactly one of its ends falls inside.
    room.frames(period);
    // One volley of this kind is two fireballs. Reading them here also leaves none over for the
    // next case.
    EXPECT_EQ(shots().size(), c.fires ? 2u : 0u) << c.dx << ", " << c.dy;
  }
}

TEST_F(TurretsTest, EachKindFiresItsPatternFromWhereItStandsNow) {
  struct Expected {
    float x, y, vx, vy;
  };
  const Expected horizontal[] = {{0.35f, 1.0f, 0.5f, 0.0f}, {-2.35f, 1.0f, -0.5f, 0.0f}};
  const Expected vertical[] = {{-1.0f, 2.25f, 0.0f, 0.8f}, {-1.0f, -0.3f, 0.0f, -0.8f}};
  struct Case {
    const char* kind;
    std::vector<Expected> shots;
  };
  const Case cases[] = {
      {CreatureHarness::EYE_H, {horizontal[0], horizontal[1]}},
      {CreatureHarness::EYE_V, {vertical[0], vertical[1]}},
      {CreatureHarness::EYE_B, {horizontal[0], horizontal[1], vertical[0], vertical[1]}},
  };
  for (const Case& c : cases) {
    ShootBlock& turret = enter(c.kind, 0.0);
    for (int round = 0; round < 2; ++round) {
      ASSERT_LT(framesToShot(200), 200) << c.kind;
      // framesToShot() has already used up this volley, so the search steps back by its size: four
      // shots with ids 1 to 4 leave next_ at 5, and 5 - 4 starts at 1. The ids of a volley must be
      // consecutive for this.
      const std::vector<Surface*> fired = room.made(FIREBALL, next_ - static_cast<int>(c.shots.size()));
      ASSERT_EQ(fired.size(), c.shots.size()) << c.kind;
      // The expected offsets are in cells from the turret's present position, so it is read before
      // the body is moved below.
      const Point e = turret.entityGrid();
      for (size_t i = 0; i < fired.size(); ++i) {
        const Point cell = CreatureHarness::SpawnCell(fired[i]);
        EXPECT_NEAR(cell.x, e.x + c.shots[i].x, 1e-3) << c.kind << " shot " << i;
        EXPECT_NEAR(cell.y, e.y + c.shots[i].y, 1e-3) << c.kind << " shot " << i;
        EXPECT_FLOAT_EQ(Number(fired[i], "vx"), c.shots[i].vx);
        EXPECT_FLOAT_EQ(Number(fired[i], "vy"), c.shots[i].vy);
        EXPECT_FLOAT_EQ(fired[i]->translation(AXIS_Z), 0.1f);
      }
      // The next shot starts from where the turret stands then.
      turret.body()->bb.x += 0.24f;
      turret.body()->bb.y -= 0.4f;
      // The player's place is worked out from the turret's, so it is set again after the move to
      // keep both rounds alike.
      holdPlayer(turret, 5.0f, 0.0f);
    }
  }
}

} // namespace
} // namespace Velkor
