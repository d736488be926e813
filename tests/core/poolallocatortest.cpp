// Pools link their blocks lazily; this replays random lifetimes against a list linked
// block by block up front (the last block first) and expects the very same addresses.
#include "core/poolallocator.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

using namespace Velkor;

namespace {

struct Block40 {
  static constexpr size_t POOL_BYTES = 50 * 40 + 17;
  static constexpr const char* POOL_NAME = "Lazy test heap";
  char payload[40];
  VELKOR_POOLED(Block40)
};

TEST(PoolAllocator, LazyLinkingHandsOutBlocksInTheOrderOfAFullyLinkedList) {
  auto& pool = PoolAllocator<Block40>::get();
  pool.setup();
  const auto* arena = static_cast<const char*>(pool.arena());
  const size_t blocks = Block40::POOL_BYTES / sizeof(Block40);
  ASSERT_EQ(pool.freeBlocks(), blocks);

  // The reference: every block linked at set-up, each onto the head, so the last comes first.
  std::deque<const char*> linked;
  for (size_t i = 0; i < blocks; ++i) linked.push_front(arena + i * sizeof(Block40));

  std::mt19937 random(3);
  std::vector<Block40*> live;
  for (int step = 0; step < 4000; ++step) {
    const bool create = live.empty() || (live.size() < blocks && random() % 3 != 0);
    if (create) {
      auto* made = new Block40;
      ASSERT_EQ(reinterpret_cast<const char*>(made), linked.front()) << "step " << step;
      linked.pop_front();
      live.push_back(made);
    } else {
      const size_t index = random() % live.size();
      linked.push_front(reinterpret_cast<const char*>(live[index]));
      delete live[index];
      live.erase(live.begin() + static_cast<long>(index));
    }
    ASSERT_EQ(pool.bytesUsed(), live.size() * pool.objectSize());
    ASSERT_EQ(pool.freeBlocks(), linked.size());
    if (live.size() == blocks) {
      EXPECT_THROW(new Block40, std::bad_alloc);
    }
  }
  for (Block40* p : live) delete p;
  EXPECT_EQ(pool.freeBlocks(), blocks);
}

} // namespace
