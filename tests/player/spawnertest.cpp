/*
 * Checks where spawned items land, how they are sized and what speed loot gets, by running
 * ItemSpawner against a room that records instead of showing. Each item goes through the room's
 * add(), which may give it a body, keeps it and hands out an id for the test to compare. The loot
 * tests seed two random sources, the shared chance generator and the C library's, because a drop
 * depends on both.
 */
#include "playerfixture.h"

#include "app/exceptions.h"
#include "player/chancerandomizer.h"
#include "player/itemspawner.h"
#include "player/playerkeys.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "world/modifygraph.h"
#include "world/roomphysics.h"

#include <cmath>
#include <cstdlib>

namespace Velkor::Tests {
namespace {

// A room that gives what is added a body as the live room does, or none when told to.
class RecordingRoom : public ModifyGraph {
public:
  // The room takes ownership of the surface, and tryRemove() only notes the id. Pointers returned
  // by the spawner therefore stay valid until the test ends, even for an item that was removed.
  int add(Surface* surface, const SurfaceProperty& property) override {
    if (giveBodies) PhysicsService::RegisterItem(property, &engine, surface);
    surfaces.emplace_back(surface);
    return nextId++;
  }
  void tryRemove(int id) override { removed.push_back(id); }

  bool giveBodies = true;
  // Differs from the -1 that the tests put in their id variables, so a match proves that the id
  // was written.
  int nextId = 40;
  // Separate from the fixture's engine, so items don't meet the player's tiles. Declared before
  // the surfaces, it is destroyed after them.
  TilePhysicsEngine engine;
  std::vector<std::unique_ptr<Surface>> surfaces;
  std::vector<int> removed;
};

class SpawnerTest : public PlayerTest {
protected:
  // The spawner is given the player's raw pointer, so the player has to be made first.
  SpawnerTest() {
    makePlayer();
    spawner = std::make_unique<ItemSpawner>(&room, player.get(), context.resources, composer.get());
  }
  RecordingRoom room;
  std::unique_ptr<ItemSpawner> spawner;
};

TEST_F(SpawnerTest, SpawnsOneFrameInSizeWhereAndAsAsked) {
  int id = -1;
  Surface* coin = spawner->spawn(Keys::COIN, &id, 0.2f, 0.3f, 0.5f, nullptr, "");
  EXPECT_EQ(id, 40);
  EXPECT_FLOAT_EQ(coin->translation(AXIS_X), 0.2f);
  EXPECT_FLOAT_EQ(coin->translation(AXIS_Y), 0.3f);
  EXPECT_FLOAT_EQ(coin->translation(AXIS_Z), 0.5f);
  // A 4-pixel picture is a quarter of a cell.
  const auto quarter = GridCoordSystem::TranslateGridToNdc({0.0f, 0.0f, 0.0f, 0.25f, 0.25f});
  EXPECT_FLOAT_EQ(coin->scaling().first, quarter.w);
  EXPECT_FLOAT_EQ(coin->scaling().second, quarter.h);
  EXPECT_EQ(coin->script(), "");

  // Takes grid cells instead of screen coordinates: x and y are converted, while z passes through
  // unchanged. A null id pointer is accepted.
  Surface* ruby = spawner->spawnGrid(Keys::RUBY, nullptr, 2.0f, 3.0f, 0.25f, nullptr, "scripts/gem.lua");
  const auto cell = GridCoordSystem::TranslateGridToNdc({2.0f, 3.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(ruby->translation(AXIS_X), cell.x);
  EXPECT_FLOAT_EQ(ruby->translation(AXIS_Y), cell.y);
  EXPECT_FLOAT_EQ(ruby->translation(AXIS_Z), 0.25f);
  EXPECT_EQ(ruby->script(), "scripts/gem.lua");

  spawner->tryRemove(40);
  EXPECT_EQ(room.removed, std::vector<int>{40});
}

// The first two calls let the lookup's std::out_of_range through, while the grid variant reports
// an EngineException that names the key.
TEST_F(SpawnerTest, UnknownResourcesAddNothing) {
  EXPECT_THROW(spawner->spawn("NO SUCH", nullptr, 0, 0, 0, nullptr, ""), std::out_of_range);
  EXPECT_THROW(spawner->spawnCentered("NO SUCH", nullptr, 0, 0, 0, nullptr, ""), std::out_of_range);
  try {
    spawner->spawnGrid("NO SUCH", nullptr, 0, 0, 0, nullptr, "");
    // Without this line a call that throws nothing would pass unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (const EngineException& e) {
    EXPECT_STREQ(e.what(), "Resource key 'NO SUCH' not found");
  }
  EXPECT_TRUE(room.surfaces.empty());
}

TEST_F(SpawnerTest, CentredSpawnsNeedABody) {
  Surface* heart = spawner->spawnCentered(Keys::SMALL_HEALTH, nullptr, 0.4f, -0.2f, 0.0f, nullptr, "");
  ASSERT_NE(heart->body, nullptr);
  // The box's y is its top edge, so the centre lies half a height below it and half a width right
  // of x.
  EXPECT_FLOAT_EQ(heart->body->bb.x + heart->body->bb.width / 2, 0.4f);
  EXPECT_FLOAT_EQ(heart->body->bb.y - heart->body->bb.height / 2, -0.2f);

  // A room that gives no body: the object leaves again and the caller hears why.
  room.giveBodies = false;
  int id = -1;
  try {
    spawner->spawnCentered(Keys::SMALL_HEALTH, &id, 0.4f, -0.2f, 0.0f, nullptr, "");
    ADD_FAILURE() << "no exception";
  } catch (const EntityException& e) {
    EXPECT_STREQ(e.what(),
                 "Could not spawn entity. No properties set, and centering non-property objects isn't implemented yet.");
  }
  // The heart before took 40. The id is written although the call throws, and it is the same one
  // that was passed to the removal.
  EXPECT_EQ(id, 41);
  EXPECT_EQ(room.removed, std::vector<int>{41});
}

TEST_F(SpawnerTest, MinorLootFliesUpAndToItsSide) {
  Distribution::Detail::chanceGenerator.seed(5);
  std::srand(5);
  constexpr int DROPS = 400;
  // Even drops go left. The value 7 checks that a direction other than LEFT need not be a
  // particular one to send loot the other way.
  for (int i = 0; i < DROPS; ++i)
    spawner->createMinorLootDrop(0.1f, 0.2f, i % 2 == 0 ? ItemSpawner::LEFT : static_cast<ItemSpawner::Direction>(7));
  // About half the rolls give nothing.
  EXPECT_GT(room.surfaces.size(), DROPS / 3u);
  EXPECT_LT(room.surfaces.size(), 2 * DROPS / 3u);
  int left = 0;
  for (const auto& surface : room.surfaces) {
    const PhysicalProperties& body = *surface->body;
    EXPECT_TRUE(body.gravity);
    EXPECT_FLOAT_EQ(surface->translation(AXIS_X), 0.1f);
    // Speeds are whole hundredths, 1.00 to 1.99 upwards and 0.30 to 0.74 sideways. Scaled by 100
    // they must be near whole numbers, with a small tolerance for float rounding.
    const float up = body.velocity.y * 100.0f;
    const float across = std::fabs(body.velocity.x) * 100.0f;
    EXPECT_GE(up, 100.0f - 1e-3f);
    EXPECT_LE(up, 199.0f + 1e-3f);
    EXPECT_NEAR(up, std::round(up), 1e-3f);
    EXPECT_GE(across, 30.0f - 1e-3f);
    EXPECT_LE(across, 74.0f + 1e-3f);
    EXPECT_NEAR(across, std::round(across), 1e-3f);
    if (body.velocity.x < 0.0f) ++left;
  }
  EXPECT_GT(left, 0);
  EXPECT_LT(left, static_cast<int>(room.surfaces.size()));
}

// Pins the order of the two rolls, the first for the upward speed and the second for the sideways
// one. Another std::rand() call before or between them would shift the results.
TEST_F(SpawnerTest, LootSpeedsComeFromTwoRollsOfTheCRandomSource) {
  // A roll that always yields: the gem step fires once the shared stream is steered below its chance.
  for (unsigned seed = 0;; ++seed) {
    // Testing a seed uses up its first roll, so the seed found is set again and the spawner meets
    // that same low roll.
    Distribution::Detail::chanceGenerator.seed(seed);
    if (Distribution::ChanceRandomizer().next() < 0.0005) {
      Distribution::Detail::chanceGenerator.seed(seed);
      break;
    }
  }
  std::srand(17);
  const int r1 = std::rand();
  const int r2 = std::rand();
  // Rewinds the sequence so that the spawner draws r1 and r2 itself. For example, rolls of 250 and
  // 100 would give 150 / 100 = 1.5 upwards and -(10 + 30) / 100 = -0.4 sideways.
  std::srand(17);
  spawner->createMinorLootDrop(0.0f, 0.0f, ItemSpawner::LEFT);
  ASSERT_EQ(room.surfaces.size(), 1u);
  EXPECT_EQ(room.surfaces[0]->resourceName, Keys::RUBY);
  EXPECT_FLOAT_EQ(room.surfaces[0]->body->velocity.y, static_cast<float>(r1 % 100 + 100) / 100.0f);
  EXPECT_FLOAT_EQ(room.surfaces[0]->body->velocity.x, -static_cast<float>(r2 % 45 + 30) / 100.0f);
}

} // namespace
} // namespace Velkor::Tests
