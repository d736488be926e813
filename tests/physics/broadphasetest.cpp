// The indexed query of the quadtree against its plain scan: same members, same order, over
// random boxes, moves, re-insertions and copies held by two nodes; reinsert against remove
// and insert on a twin tree; and the physics step, whose broad phase uses the index,
// against the scan in every pass.
#include "physics/tilephysicsengine.h"
#include "recorder.h"
#include "physics/quadtree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <unordered_set>
#include <vector>

using namespace Velkor;
using namespace Velkor::Tests;

namespace {

struct Item {
  BoundingBox box;
};

class RandomBoxes {
public:
  explicit RandomBoxes(unsigned seed) : random_(seed) {}

  float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  // Mostly small boxes crowded near a floor line, so that many overlap and many share a
  // node; also wide, tall, flat, zeroed, negative, non-finite and far-away ones.
  BoundingBox box() {
    switch (pick(20)) {
    case 0: return BoundingBox::ZeroedBox;
    case 1: return {uniform(-15, 15), uniform(-15, 15), uniform(1, 12), uniform(0.01f, 1)};
    case 2: return {uniform(-15, 15), uniform(-15, 15), uniform(0.01f, 1), uniform(1, 12)};
    case 3: return {uniform(-20, 20), uniform(-20, 20), uniform(0, 0.5f), 0};
    case 4: return {uniform(-3, 3), uniform(-1, 1), uniform(-0.3f, 0.1f), uniform(-0.3f, 0.1f)};
    case 5: return {std::numeric_limits<float>::quiet_NaN(), 0, 1, 1};
    case 6: return {uniform(-1e6f, 1e6f), uniform(-1e6f, 1e6f), uniform(0, 1e6f), uniform(0, 1e6f)};
    case 7: return {uniform(-15, 15), uniform(-15, 15), uniform(0.01f, 3), uniform(0.01f, 3)};
    // On the split lines of the tree.
    case 8: return {-7.5f + 0.5f * pick(31) - 0.05f, 7.5f * (pick(5) - 2) + 0.05f, 0.1f, 0.1f};
    default: return {uniform(-4, 4), uniform(-0.6f, 0.6f), uniform(0.02f, 0.3f), uniform(0.02f, 0.3f)};
    }
  }

  BoundingBox area() {
    switch (pick(10)) {
    case 0: return BoundingBox::ZeroedBox;
    case 1: return {-15.5f, 15.5f, 31, 31};
    case 2: return {uniform(-1e7f, 1e7f), uniform(-1e7f, 1e7f), uniform(0, 2e7f), uniform(0, 2e7f)};
    case 3: return {uniform(-15, 15), uniform(-15, 15), uniform(0, 8), uniform(0, 8)};
    default: return box();
    }
  }

private:
  std::mt19937 random_;
};

template <typename Set>
std::vector<Item*> InOrder(const Set& set) {
  return std::vector<Item*>(set.begin(), set.end());
}

TEST(BroadPhase, IndexedQueryMatchesThePlainScanInMembersAndOrder) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomBoxes random(seed);
    QuadTree<Item*> tree({-15, 15, 30, 30}, [](Item* item) { return item->box; }, 0);
    // Told the same, but re-indexed by remove and insert.
    QuadTree<Item*> twin({-15, 15, 30, 30}, [](Item* item) { return item->box; }, 0);
    std::deque<Item> items(700);
    for (Item& item : items) {
      item.box = random.box();
      tree.insert(&item);
      twin.insert(&item);
    }
    int compared = 0;
    for (int round = 0; round < 120; ++round) {
      // Every other round also moves items behind the tree's back and then refreshes all.
      const bool untold = round % 2 == 1;
      for (int change = 0; change < 40; ++change) {
        Item& item = items[static_cast<size_t>(random.pick(static_cast<int>(items.size())))];
        int kind = random.pick(7);
        if (kind == 5 && !untold) kind = 6;
        switch (kind) {
        case 0:  // moved and told
          item.box = random.box();
          tree.refresh(&item);
          break;
        case 1:  // re-indexed the way the physics step does it, mostly by a small move
          if (random.pick(2) == 0) {
            item.box = random.box();
          } else {
            item.box.y -= random.uniform(0, 0.01f);
          }
          tree.reinsert(&item);
          twin.remove(&item);
          twin.insert(&item);
          break;
        case 2:
          tree.remove(&item);
          twin.remove(&item);
          break;
        case 3:
          tree.insert(&item);
          twin.insert(&item);
          break;
        case 4:  // moved and inserted again without removal: two nodes may hold it
          item.box = random.box();
          tree.insert(&item);
          twin.insert(&item);
          break;
        case 5:  // moved without telling the tree; refreshAll below covers it
          item.box = random.box();
          break;
        default:  // nudged, as a push-out does, and told
          item.box.x += random.uniform(-0.05f, 0.05f);
          item.box.y += random.uniform(-0.05f, 0.05f);
          tree.refresh(&item);
          break;
        }
      }
      if (untold) tree.refreshAll();
      for (int query = 0; query < 25; ++query) {
        const BoundingBox area = random.area();
        std::unordered_set<Item*> scanned;
        std::unordered_set<Item*> indexed;
        std::unordered_set<Item*> twinScanned;
        tree.query(area, &scanned, true);
        tree.queryIndexed(area, &indexed, true);
        twin.query(area, &twinScanned, true);
        ASSERT_EQ(InOrder(indexed), InOrder(scanned));
        ASSERT_EQ(InOrder(twinScanned), InOrder(scanned));
        compared += static_cast<int>(scanned.size());
      }
      // Adding to a set that already holds members keeps the same order too.
      QuadTree<Item*>::ResultSet scanned{&items[0], &items[1]};
      QuadTree<Item*>::ResultSet indexed{&items[0], &items[1]};
      const BoundingBox area = random.area();
      tree.query(area, &scanned, false);
      tree.queryIndexed(area, &indexed, false);
      ASSERT_EQ(InOrder(indexed), InOrder(scanned));
    }
    EXPECT_GT(compared, 10000);
  }
}

// Owners that push bodies about from inside their callbacks, and a world moved between
// steps, so that every way a box can change behind the tree's back is met.
TEST(BroadPhase, PhysicsStepAgreesWithThePlainScanInEveryPass) {
  RandomBoxes random(7);
  TilePhysicsEngine engine;
  engine.compareBroadPhaseWithScan(true);
  std::vector<PhysicalProperties*> bodies;
  for (float x = -4.0f; x < 4.0f; x += 0.2f) bodies.push_back(AddBlock(engine, {x, -0.5f, 0.2f, 0.2f}));
  PhysicalProperties* soft = AddBlock(engine, {-1, 0.3f, 2, 0.05f}, Physics::SOFT_COLLIDER);
  soft->collisionMode = Physics::TOP_FACE;
  bodies.push_back(soft);
  for (int i = 0; i < 200; ++i) {
    bodies.push_back(AddFaller(engine, {random.uniform(-3.8f, 3.8f), random.uniform(-0.3f, 2), 0.06f, 0.08f}));
  }
  std::deque<RecordingCollider> owners(20);
  for (size_t i = 0; i < owners.size(); ++i) {
    PhysicalProperties* owned = bodies[bodies.size() - 1 - i];
    owned->owner = &owners[i];
    // Half are also called when others find them; the rest shove a body on every call.
    if (i % 2 == 0) {
      owned->signal = Physics::SIGNAL_ON;
      continue;
    }
    owned->resolveStatic = i % 4 != 1;  // some drift through the others: no push-out, only calls
    owners[i].onHit = [&](PhysicalProperties*, PhysicalProperties*) {
      PhysicalProperties* other = bodies[static_cast<size_t>(random.pick(static_cast<int>(bodies.size())))];
      other->bb.x += random.uniform(-0.3f, 0.3f);
    };
  }
  // A platform that its object moves itself, as guided platforms are.
  PhysicalProperties* platform = AddBlock(engine, {-2, 0, 0.6f, 0.1f});
  bodies.push_back(platform);

  for (int frame = 0; frame < 120; ++frame) {
    platform->bb.x = -2.0f + 0.02f * static_cast<float>(frame % 50);
    if (frame % 10 == 0) bodies[static_cast<size_t>(random.pick(40))]->bb.y += 0.05f;
    engine.stepSimulation(1.0 / 60.0);
  }
  EXPECT_EQ(engine.broadPhaseMismatches(), 0);
  size_t callbacks = 0;
  for (const RecordingCollider& owner : owners) callbacks += owner.hits.size();
  EXPECT_GT(callbacks, 100u);
}

} // namespace
