/*
 * Checks that spawned items get the requested size, place and script, that failed spawns leave no
 * object behind, and that minor loot flies off at random speeds within fixed limits. The tests use
 * the room's own spawner, or one built over a bare room that gives no bodies. Objects receive
 * consecutive ids, so a probe coin's id tells where the following drops begin. Two random sources
 * are seeded: one decides whether loot drops, and the C source gives its speed.
 */
#include "playerfixture.h"

#include "core/exceptions.h"
#include "gameplay/objects/interactiveobject.h"
#include "profile/chancerandomizer.h"
#include "gameplay/player/itemspawner.h"
#include "resources/playerkeys.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "worlddata/modifygraph.h"

#include <cmath>
#include <cstdlib>

namespace Velkor::Tests {
namespace {

// Makes the player in the constructor, since the room's spawner is used from the first line of
// each test. surfaceOf returns null for an unknown id, which the loot test uses to find the end of
// the drops.
class SpawnerTest : public PlayerTest {
protected:
  SpawnerTest() { makePlayer(); }

  ItemSpawner& spawner() { return *harness.room->itemSpawner(); }
  Surface* surfaceOf(int id) const {
    const InteractiveObject* object = harness.room->objectById(id);
    return object != nullptr ? harness.room->surfaceOf(object) : nullptr;
  }
};

TEST_F(SpawnerTest, SpawnsOneFrameInSizeWhereAndAsAsked) {
  int id = -1;
  Surface* coin = spawner().spawn(Keys::COIN, &id, 0.2f, 0.3f, 0.5f, nullptr, "");
  EXPECT_EQ(surfaceOf(id), coin);
  EXPECT_FLOAT_EQ(coin->translation(AXIS_X), 0.2f);
  EXPECT_FLOAT_EQ(coin->translation(AXIS_Y), 0.3f);
  EXPECT_FLOAT_EQ(coin->translation(AXIS_Z), 0.5f);
  // A 4-pixel picture is a quarter of a cell.
  const auto quarter = GridCoordSystem::TranslateGridToNdc({0.0f, 0.0f, 0.0f, 0.25f, 0.25f});
  EXPECT_FLOAT_EQ(coin->scaling().first, quarter.w);
  EXPECT_FLOAT_EQ(coin->scaling().second, quarter.h);
  EXPECT_EQ(coin->script(), "");

  // The position is given in grid cells and converted, while the depth is passed on unchanged. A
  // null id pointer is accepted.
  Surface* ruby = spawner().spawnGrid(Keys::RUBY, nullptr, 2.0f, 3.0f, 0.25f, nullptr, "scripts/gem.lua");
  const auto cell = GridCoordSystem::TranslateGridToNdc({2.0f, 3.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(ruby->translation(AXIS_X), cell.x);
  EXPECT_FLOAT_EQ(ruby->translation(AXIS_Y), cell.y);
  EXPECT_FLOAT_EQ(ruby->translation(AXIS_Z), 0.25f);
  EXPECT_EQ(ruby->script(), "scripts/gem.lua");

  spawner().tryRemove(id);
  // Removal marks the object; it can still be looked up by its id afterwards.
  EXPECT_TRUE(harness.room->objectById(id)->removed);
}

TEST_F(SpawnerTest, UnknownResourcesAddNothing) {
  int before = -1, after = -1;
  spawner().spawn(Keys::COIN, &before, 0, 0, 0, nullptr, "");
  // An unknown key surfaces as std::out_of_range here, but as an EngineException naming the key
  // from spawnGrid below.
  EXPECT_THROW(spawner().spawn("NO SUCH", nullptr, 0, 0, 0, nullptr, ""), std::out_of_range);
  EXPECT_THROW(spawner().spawnCentered("NO SUCH", nullptr, 0, 0, 0, nullptr, ""), std::out_of_range);
  try {
    spawner().spawnGrid("NO SUCH", nullptr, 0, 0, 0, nullptr, "");
    ADD_FAILURE() << "no exception";
  } catch (const EngineException& e) {
    EXPECT_STREQ(e.what(), "Resource key 'NO SUCH' not found");
  }
  spawner().spawn(Keys::COIN, &after, 0, 0, 0, nullptr, "");
  EXPECT_EQ(after, before + 1) << "no object was made in between";
}

// A room that takes what is added but gives it no body.
class RoomWithoutBodies : public ModifyGraph {
public:
  // Takes ownership of the surface and returns its index as the id, so the first object gets 0.
  // The surface's body is left alone.
  int add(Surface* surface, const SurfaceProperty&) override {
    surfaces.emplace_back(surface);
    return static_cast<int>(surfaces.size()) - 1;
  }
  // Only notes the id. The surface stays alive, so the spawner may still touch it while it reports
  // the failure.
  void tryRemove(int id) override { removed.push_back(id); }

  std::vector<std::unique_ptr<Surface>> surfaces;
  std::vector<int> removed;
};

TEST_F(SpawnerTest, CentredSpawnsNeedABody) {
  Surface* heart = spawner().spawnCentered(Keys::SMALL_HEALTH, nullptr, 0.4f, -0.2f, 0.0f, nullptr, "");
  ASSERT_NE(heart->body, nullptr);
  EXPECT_FLOAT_EQ(heart->body->bb.x + heart->body->bb.width / 2, 0.4f);
  EXPECT_FLOAT_EQ(heart->body->bb.y - heart->body->bb.height / 2, -0.2f);

  // A room that gives no body: the object leaves again and the caller hears why.
  RoomWithoutBodies bare;
  ItemSpawner refused(&bare, player, context.resources, &harness.composer);
  int id = -1;
  try {
    refused.spawnCentered(Keys::SMALL_HEALTH, &id, 0.4f, -0.2f, 0.0f, nullptr, "");
    ADD_FAILURE() << "no exception";
  } catch (const EntityException& e) {
    EXPECT_STREQ(e.what(),
                 "Could not spawn entity. No properties set, and centering non-property objects isn't implemented yet.");
  }
  // The id was written before the failure was noticed, and the same id is then removed again.
  EXPECT_EQ(id, 0);
  EXPECT_EQ(bare.removed, std::vector<int>{0});
}

TEST_F(SpawnerTest, MinorLootFliesUpAndToItsSide) {
  // Both sources get a fixed seed, so a run with the same C library repeats the same drops and
  // speeds.
  Distribution::Detail::chanceGenerator.seed(5);
  std::srand(5);
  int probe = -1;
  spawner().spawn(Keys::COIN, &probe, 0, 0, 0, nullptr, "");
  constexpr int DROPS = 400;
  // Even turns ask for LEFT and odd turns pass the value 7. The final checks need drops on both
  // sides, so 7 must not be treated as LEFT.
  for (int i = 0; i < DROPS; ++i)
    spawner().createMinorLootDrop(0.1f, 0.2f, i % 2 == 0 ? ItemSpawner::LEFT : static_cast<ItemSpawner::Direction>(7));
  std::vector<std::pair<Surface*, bool>> drops;
  for (int id = probe + 1; surfaceOf(id) != nullptr; ++id) drops.push_back({surfaceOf(id), false});
  // About half the rolls give nothing.
  EXPECT_GT(drops.size(), DROPS / 3u);
  EXPECT_LT(drops.size(), 2 * DROPS / 3u);
  int left = 0;
  for (const auto& [surface, unused] : drops) {
    const PhysicalProperties& body = *surface->body;
    EXPECT_TRUE(body.gravity);
    EXPECT_FLOAT_EQ(surface->translation(AXIS_X), 0.1f);
    // Speeds are whole hundredths, so times 100 they must be integers: 100 to 199 upwards and 30
    // to 74 sideways. The small margins cover float rounding.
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
  EXPECT_LT(left, static_cast<int>(drops.size()));
}

TEST_F(SpawnerTest, LootSpeedsComeFromTwoSuccessiveRollsOfTheCRandomSource) {
  // A roll that always yields: the gem step fires once the shared stream is steered below its chance.
  for (unsigned seed = 0;; ++seed) {
    // Tries seeds until the first roll is below 0.0005, then seeds again with the same number,
    // because the trial has used that roll up.
    Distribution::Detail::chanceGenerator.seed(seed);
    if (Distribution::ChanceRandomizer().next() < 0.0005) {
      Distribution::Detail::chanceGenerator.seed(seed);
      break;
    }
  }
  std::srand(17);
  std::vector<int> rolls;
  for (int i = 0; i < 6; ++i) rolls.push_back(std::rand());
  int probe = -1;
  spawner().spawn(Keys::COIN, &probe, 0, 0, 0, nullptr, "");
  // Rewinds to the start of the recorded sequence, after the probe coin, so the drop meets the
  // same rolls.
  std::srand(17);
  spawner().createMinorLootDrop(0.0f, 0.0f, ItemSpawner::LEFT);
  Surface* gem = surfaceOf(probe + 1);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->resourceName, Keys::RUBY);
  bool matched = false;
  // Other rolls may come before the two speeds, so each neighbouring pair is tried. The first sets
  // the height, the second the side: 1234 and 50 would give 1.34 up and 0.35 to the left.
  for (size_t i = 0; i + 1 < rolls.size(); ++i)
    matched |= gem->body->velocity.y == static_cast<float>(rolls[i] % 100 + 100) / 100.0f &&
               gem->body->velocity.x == -static_cast<float>(rolls[i + 1] % 45 + 30) / 100.0f;
  EXPECT_TRUE(matched) << gem->body->velocity.x << " " << gem->body->velocity.y;
}

} // namespace
} // namespace Velkor::Tests
