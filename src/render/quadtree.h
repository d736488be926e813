#pragma once

#include "app/boundingbox.h"
#include "physics/culling.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>

namespace Velkor {

// A region quadtree over boxes of fixed shape: nodes above depth 2 get four children at
// construction, so a root of depth 0 has 21 nodes. An item lives in the deepest node that
// contains its box when inserted; the tree learns boxes only through the box function.
template <typename T>
class QuadTree {
public:
  using BoxFunction = std::function<BoundingBox(T)>;

  QuadTree(const BoundingBox& bounds, const BoxFunction& boxOf, uint32_t depth)
    : bounds_(bounds), boxOf_(boxOf), subdivided_(depth < MAX_DEPTH), items_(ITEM_BUCKETS) {
    items_.max_load_factor(1.0f);
    if (!subdivided_) return;
    const float hw = bounds.width * 0.5f;
    const float hh = bounds.height * 0.5f;
    // Top-left, bottom-left, top-right, bottom-right.
    const BoundingBox quarters[4] = {{bounds.x, bounds.y, hw, hh},
                                     {bounds.x, bounds.y - hh, hw, hh},
                                     {bounds.x + hw, bounds.y, hw, hh},
                                     {bounds.x + hw, bounds.y - hh, hw, hh}};
    for (int i = 0; i < 4; ++i) children_[i] = std::make_unique<QuadTree>(quarters[i], boxOf, depth + 1);
  }

  QuadTree(const QuadTree&) = delete;
  QuadTree& operator=(const QuadTree&) = delete;

  // False, storing nothing, when the item's box is not inside this node.
  bool insert(T item) {
    if (!culling_.firstInsideSecond(boxOf_(item), bounds_)) return false;
    if (subdivided_) {
      for (auto& child : children_) {
        if (child->insert(item)) return true;
      }
    }
    // A leaf, or the item straddles a split line.
    items_.insert(item);
    return true;
  }

  // Removes the item from the first node found to hold it; does not look at its box.
  bool remove(T item) {
    if (items_.erase(item) > 0) return true;
    if (!subdivided_) return false;
    for (auto& child : children_) {
      if (child->remove(item)) return true;
    }
    return false;
  }

  void query(const BoundingBox& area, std::unordered_set<T>* result, bool clear) const {
    if (clear) result->clear();
    if (!culling_.hasPartialOverlap(area, bounds_)) return;
    for (T item : items_) {
      if (culling_.hasPartialOverlap(area, boxOf_(item))) result->insert(item);
    }
    if (!subdivided_) return;
    for (const auto& child : children_) child->query(area, result, false);
  }

  const BoundingBox& bounds() const { return bounds_; }

private:
  static constexpr uint32_t MAX_DEPTH = 2;
  static constexpr size_t ITEM_BUCKETS = 10;

  BoundingBox bounds_;
  BoxFunction boxOf_;
  bool subdivided_;
  Culling culling_;
  std::array<std::unique_ptr<QuadTree>, 4> children_;
  std::unordered_set<T> items_;
};

} // namespace Velkor
