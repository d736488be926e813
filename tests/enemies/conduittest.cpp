/*
 * Spawns conduit bullets in a harness room, steps frames and checks where they and the copies they
 * drop end up. Each spawn goes through the room's item spawner, which writes the new object's id;
 * the tests look the bullet up by that id and also use it as the lower bound when listing copies
 * made later. The random seed is set before the room is entered, so values drawn from std::rand
 * repeat between runs.
 */
#include "enemies/conduitbullet.h"
#include "enemies/creaturekit.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "scripting/luatypes.h"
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
    std::srand(7);
    room.enter(room.level());
  }

  // Takes ownership of args, which may be null. The result stays -1 unless the spawner writes an
  // id.
  int spawn(float gx, float gy, LuaMember* args) {
    int id = -1;
    room.room->itemSpawner()->spawnGrid(BULLET, &id, gx, gy, 0.2f, std::unique_ptr<LuaMember>(args), "");
    return id;
  }
  ConduitBullet& bullet(int id) { return room.object<ConduitBullet>(id); }
  bool gone(int id) const { return room.room->objectById(id) == nullptr; }

  CreatureHarness room;
};

TEST_F(ConduitBulletTest, WithoutArgumentsItStaysPutAndACopyFlyingOnFadesWithoutATrail) {
  Tests::LogCapture log;
  const int id = spawn(0, 3, CreateLuaTable({{"vx", CreateLuaString("fast")}}));
  EXPECT_EQ(log.count("Level argument 'vx' of test/creatures.level is a string"), 1);
  const int bare = spawn(5, 3, nullptr);
  const float x = bullet(id).body()->bb.x;
  room.frames(30);
  EXPECT_FLOAT_EQ(bullet(id).body()->bb.x, x);
  EXPECT_TRUE(Tests::Same(bullet(bare).body()->velocity, Vector2()));
  const auto copies = room.made(BULLET, bare + 1);
  ASSERT_GE(copies.size(), 50u) << "both drop a copy each frame";
  int onSpot = 0;
  const Point g = bullet(id).entityGrid();
  for (Surface* copy : copies) {
    const Point cell = CreatureHarness::SpawnCell(copy);
    // The expected spot is one cell off the bullet on both axes. The other bullet stands five
    // cells away, so its copies cannot be counted here.
    if (std::fabs(cell.x - (g.x - 1.0f)) < 0.02f && std::fabs(cell.y - (g.y + 1.0f)) < 0.02f) ++onSpot;
  }
  EXPECT_GE(onSpot, 25) << "all on the same spot";

  const int copy = spawn(-10, 3, CreateLuaTable({{"vx", CreateLuaNumber(0.3)}, {"fadeout", CreateLuaBoolean(true)}}));
  room.frames(5);
  EXPECT_TRUE(Tests::Same(bullet(copy).body()->velocity, Vector2()));
  room.frames(2);
  EXPECT_EQ(bullet(copy).state(), ConduitBullet::EntityState::FadeOut);
  EXPECT_FLOAT_EQ(bullet(copy).body()->velocity.x, 0.3f) << "it moves on while it fades";
  EXPECT_FALSE(bullet(copy).body()->damagesPlayer);
  // This copy was spawned at x = -10, so a trail of its own would lie near -11. The two still
  // bullets at 0 and 5 drop theirs far to the right of -6.
  for (Surface* other : room.made(BULLET, copy + 1))
    EXPECT_GT(CreatureHarness::SpawnCell(other).x, -6.0f) << "a copy drops no trail of its own";
}

} // namespace
} // namespace Velkor
