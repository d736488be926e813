/*
 * Checks the small value types and the fixed-size object pool by exact results. The box cases
 * together pin one convention: x is the left edge, y is the top edge with y growing upwards, and
 * the scaling helpers keep a centre fixed. The pool case is one sequence in which each step relies
 * on the blocks taken and released before it.
 */
#include "core/boundingbox.h"
#include "core/exceptions.h"
#include "core/vec.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Velkor;

TEST(Exceptions, MessagesAreFixedOrGiven) {
  EXPECT_STREQ(KeyMissingException("intro").what(), "Missing key: intro");
  EXPECT_STREQ(UnknownShaderInputException(42).what(), "Unknown shader input type");
  EXPECT_STREQ(InitFailedException().what(), "GLFW failed to initialize");
  EXPECT_STREQ(TimerException("dup").what(), "dup");
  // Binding to a const reference keeps the temporary alive to the end of the test, and what() must
  // still give the message through the base type.
  const std::exception& base = ProfileException("slot 2");
  EXPECT_STREQ(base.what(), "slot 2");
}

TEST(Vector2, ArithmeticAndBoxes) {
  const Vector2 v(3, -4);
  EXPECT_FLOAT_EQ(v.magnitude(), 5);
  EXPECT_FLOAT_EQ(v.sqMagnitude(), 25);
  EXPECT_FLOAT_EQ(v.normalize().x, 0.6f);
  EXPECT_FLOAT_EQ(v.normalize().y, -0.8f);
  // The box spans the origin and the vector's tip: x is min(0, x) and y is max(0, y), so (3, -4)
  // starts at (0, 0) and reaches 4 down.
  EXPECT_EQ(v.boundingBox(), (BoundingBox{0, 0, 3, 4}));
  EXPECT_EQ(Vector2(-2, 1).boundingBox(), (BoundingBox{-2, 1, 2, 1}));
  EXPECT_EQ(Vector2(2, 1).boundingBox(), (BoundingBox{0, 1, 2, 1}));
  EXPECT_EQ(Vector2(-2, -1).boundingBox(), (BoundingBox{-2, 0, 2, 1}));
  EXPECT_EQ(Vector2(0, 0).boundingBox(), (BoundingBox{0, 0, 0, 0}));
  // A zero vector has no direction: the result is NaN, not an exception or a zero vector.
  EXPECT_TRUE(std::isnan(Vector2().normalize().x));
  const Vector2 scaled = 2.0f * Vector2(1, -3);
  EXPECT_FLOAT_EQ(scaled.y, -6);
}

TEST(BoundingBox, Helpers) {
  EXPECT_EQ(BoundingBox::Centered(0, 0, 2, 1), (BoundingBox{-1, 0.5f, 2, 1}));
  EXPECT_EQ(CreateCenteredBB(0, 0, 2, 1).center(), std::make_pair(0.0f, 0.0f));
  // The centre (1, 0) stays while the size halves to 1 by 1, giving left 1 - 0.5 and top 0 + 0.5.
  EXPECT_EQ(ScaleBB({0, 1, 2, 2}, 0.5f, 0.5f), (BoundingBox{0.5f, 0.5f, 1, 1}));
  const BoundingBox shrunk = ShrinkUniformBB({0, 1, 1, 1}, 0.001f);
  EXPECT_NEAR(shrunk.x, 0.0005f, 1e-6);
  EXPECT_NEAR(shrunk.y, 0.9995f, 1e-6);
  EXPECT_NEAR(shrunk.width, 0.999f, 1e-6);
  // Size from the first box, centre from the reference.
  EXPECT_EQ(ScaleBBFromOrigSize({0, 0, 2, 2}, {10, 10, 4, 4}, 1, 0.5f), (BoundingBox{11, 8.5f, 2, 1}));
  // Equality follows float values, not bytes: the two zeros match, and NaN differs even from
  // itself.
  EXPECT_EQ((BoundingBox{-0.0f, 0, 0, 0}), BoundingBox::ZeroedBox);
  EXPECT_NE((BoundingBox{NAN, 0, 0, 0}), (BoundingBox{NAN, 0, 0, 0}));
}

#include "core/poolallocator.h"

namespace {
struct Pooled {
  // 266 bytes hold four 64-byte blocks; the last 10 are never handed out.
  static constexpr size_t POOL_BYTES = 4 * 64 + 10; // four whole blocks and a remainder
  static constexpr const char* POOL_NAME = "Test heap";
  char payload[64];
  VELKOR_POOLED(Pooled)
};
} // namespace

TEST(PoolAllocator, LifoBlocksFromTheEndAndCheckedExhaustion) {
  auto& pool = PoolAllocator<Pooled>::get();
  pool.setup();
  EXPECT_EQ(pool.freeBlocks(), 4u);
  EXPECT_EQ(pool.bytesUsed(), 0u);
  const auto* arena = static_cast<const char*>(pool.arena());

  Pooled* first = new Pooled;
  EXPECT_EQ(reinterpret_cast<char*>(first), arena + 3 * 64); // last whole block first
  Pooled* second = new Pooled;
  EXPECT_EQ(pool.bytesUsed(), 2u * pool.objectSize());
  delete first;
  Pooled* third = new Pooled;
  EXPECT_EQ(third, first); // just released, next handed out
  Pooled* fourth = new Pooled;
  Pooled* fifth = new Pooled;
  // A fifth live object is refused, and the failed attempt must leave the usage count at four
  // blocks.
  EXPECT_THROW(new Pooled, std::bad_alloc);
  EXPECT_EQ(pool.bytesUsed(), 4u * pool.objectSize());
  for (Pooled* p : {second, third, fourth, fifth}) delete p;
  EXPECT_EQ(pool.bytesUsed(), 0u);
  EXPECT_EQ(pool.freeBlocks(), 4u);
}
