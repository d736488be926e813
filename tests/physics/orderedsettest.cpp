// The ordered set against the standard hash set of the same type, told the same: random
// inserts, erases, renewals and clears of pointers, through several rehashes, with the whole
// walk compared after every step.
#include "physics/orderedset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

using namespace Velkor;

namespace {

struct Item {};
using Pointer = Item*;

struct Shape {
  size_t bucketHint;
  float maxLoadFactor;
};

class Twins {
public:
  explicit Twins(Shape shape) : ours_(shape.bucketHint, shape.maxLoadFactor), theirs_(shape.bucketHint) {
    theirs_.max_load_factor(shape.maxLoadFactor);
  }

  void insert(Pointer item) {
    const auto added = ours_.insert(item);
    EXPECT_EQ(added.second, theirs_.insert(item).second);
    EXPECT_EQ(ours_.item(added.first), item);
  }
  void erase(Pointer item) { EXPECT_EQ(ours_.erase(item), theirs_.erase(item) == 1); }
  void clear() {
    ours_.clear();
    theirs_.clear();
  }
  // Out and in again, as a moved item is filed anew.
  void renew(Pointer item) {
    const OrderedSet<Pointer>::Slot slot = ours_.find(item);
    ASSERT_NE(slot, OrderedSet<Pointer>::NONE);
    ours_.renew(slot);
    theirs_.erase(item);
    theirs_.insert(item);
  }

  // The same members in the same walk, with order keys that agree with the walk.
  void compare() {
    ASSERT_EQ(ours_.bucket_count(), theirs_.bucket_count());
    ASSERT_EQ(ours_.size(), theirs_.size());
    ASSERT_EQ(ours_.empty(), theirs_.empty());
    const std::vector<Pointer> walk(ours_.begin(), ours_.end());
    ASSERT_EQ(walk, std::vector<Pointer>(theirs_.begin(), theirs_.end()));
    for (size_t i = 0; i < walk.size(); ++i) {
      const OrderedSet<Pointer>::Slot slot = ours_.find(walk[i]);
      ASSERT_NE(slot, OrderedSet<Pointer>::NONE);
      ASSERT_EQ(ours_.bucket(walk[i]), theirs_.bucket(walk[i]));
      if (i > 0) {
        ASSERT_TRUE(ours_.order(ours_.find(walk[i - 1])) < ours_.order(slot)) << "at " << i;
      }
    }
  }

  bool holds(Pointer item) const { return ours_.contains(item); }
  size_t size() const { return ours_.size(); }

private:
  OrderedSet<Pointer> ours_;
  std::unordered_set<Pointer> theirs_;
};

// Addresses as allocations give them: aligned, mostly close together, some far apart.
std::vector<Pointer> Addresses(std::mt19937& random, size_t count) {
  std::vector<Pointer> addresses;
  uintptr_t next = 0x55d0c0a01000 + 16 * (random() % 4096);
  const uintptr_t stride = 16 * (1 + random() % 20);
  for (size_t i = 0; i < count; ++i) {
    next += random() % 8 == 0 ? 16 * (1 + random() % 100000) : stride;
    addresses.push_back(reinterpret_cast<Pointer>(next));
  }
  std::shuffle(addresses.begin(), addresses.end(), random);
  return addresses;
}

// Runs steps of random changes, mostly growing the set when grow is set.
void Replay(Shape shape, unsigned seed, size_t pool, int steps, bool grow) {
  std::mt19937 random(seed);
  const std::vector<Pointer> addresses = Addresses(random, pool);
  Twins twins(shape);
  for (int step = 0; step < steps; ++step) {
    const Pointer item = addresses[random() % addresses.size()];
    const unsigned kind = random() % 10;
    if (random() % 500 == 0) {
      twins.clear();
    } else if (kind < (grow ? 6u : 4u)) {
      twins.insert(item);
    } else if (kind < 8 && twins.holds(item)) {
      twins.renew(item);
    } else {
      twins.erase(item);
    }
    twins.compare();
    if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) {
      FAIL() << "seed " << seed << ", step " << step;
    }
  }
}

TEST(OrderedSet, WalksInTheOrderOfTheStandardSet) {
  // The shape the quadtree uses first; then others that reach the policy's other paths.
  const Shape shapes[] = {{10, 1.0f}, {0, 1.0f}, {1, 1.0f}, {13, 1.0f}, {50, 1.0f}, {10, 0.5f}, {10, 2.5f}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE("hint " + std::to_string(shape.bucketHint) + ", load " + std::to_string(shape.maxLoadFactor));
    // Many short histories among few addresses: buckets empty and fill again often.
    for (unsigned seed = 1; seed <= 600; ++seed) {
      Replay(shape, seed, 4 + seed % 60, 120, false);
      if (HasFailure()) return;
    }
    // Long ones that grow through several rehashes.
    for (unsigned seed = 1; seed <= 3; ++seed) {
      Replay(shape, 1000 + seed, 2500, 3000, true);
      if (HasFailure()) return;
    }
  }
}

// The bucket is found without a division; it must be the remainder for any address.
TEST(OrderedSet, BucketIsTheAddressModuloTheCount) {
  std::mt19937_64 random(5);
  std::vector<uintptr_t> values = {0, 1, 7, 8, 0xffffffffull, 0x100000000ull, ~uintptr_t(0), ~uintptr_t(0) - 7,
                                   uintptr_t(1) << 63, (uintptr_t(1) << 63) - 1};
  for (int i = 0; i < 200; ++i) {
    values.push_back(random());
    values.push_back(random() >> (random() % 64));
  }
  for (size_t hint : {size_t(0), size_t(1), size_t(2), size_t(10), size_t(97), size_t(4096), size_t(65537),
                      size_t(1000003)}) {
    const OrderedSet<Pointer> set(hint, 1.0f);
    SCOPED_TRACE("buckets " + std::to_string(set.bucket_count()));
    for (uintptr_t value : values) {
      ASSERT_EQ(set.bucket(reinterpret_cast<Pointer>(value)), value % set.bucket_count()) << value;
    }
  }
}

TEST(OrderedSet, SlotsStayWithTheirMembersThroughRehashes) {
  OrderedSet<Pointer> set(10, 1.0f);
  std::vector<std::pair<Pointer, OrderedSet<Pointer>::Slot>> held;
  for (uintptr_t i = 1; i <= 1000; ++i) {
    const Pointer item = reinterpret_cast<Pointer>(i * 48);
    held.emplace_back(item, set.insert(item).first);
  }
  EXPECT_GT(set.bucket_count(), 1000u);
  for (const auto& [item, slot] : held) {
    ASSERT_EQ(set.find(item), slot);
    ASSERT_EQ(set.item(slot), item);
  }
  // A freed slot is taken again, not the next fresh one.
  set.erase(held[5].first);
  EXPECT_EQ(set.insert(reinterpret_cast<Pointer>(uintptr_t(7))).first, held[5].second);
}

} // namespace
