#pragma once

#include "core/boundingbox.h"
#include "core/vec.h"

#include <cmath>

namespace Velkor {

// Stateless box tests; every comparison is strict, so boxes that only touch do not overlap.
// Header-only so that the quadtree can use it without linking the physics library.
class Culling {
public:
  // Positive-area overlap; ZeroedBox stands for "no box" and overlaps nothing.
  bool hasPartialOverlap(const BoundingBox& a, const BoundingBox& b) const {
    if (IsZeroed(a) || IsZeroed(b)) return false;
    return Overlap(a, b);
  }

  // Equal to ZeroedBox; inline, as the broad phase asks it for every candidate.
  static bool IsZeroed(const BoundingBox& box) {
    return box.x == 0.0f && box.y == 0.0f && box.width == 0.0f && box.height == 0.0f;
  }

  // The same test without the ZeroedBox rule.
  static bool Overlap(const BoundingBox& a, const BoundingBox& b) {
    const float dx = (a.x + 0.5f * a.width) - (b.x + 0.5f * b.width);
    if (!(a.width + b.width > 2.0f * std::fabs(dx))) return false;
    const float dy = (a.y - 0.5f * a.height) - (b.y - 0.5f * b.height);
    return b.height + a.height > 2.0f * std::fabs(dy);
  }

  bool containsPoint(const BoundingBox& box, const Point& p) const {
    return p.x > box.x && p.x < box.x + box.width && p.y < box.y && p.y > box.y - box.height;
  }

  // Whether the box of half extents ex, ey around p overlaps the box.
  bool containsPoint(const BoundingBox& box, const Point& p, float ex, float ey) const {
    return p.x + ex > box.x && box.x + box.width > p.x - ex && box.y > p.y - ey &&
           p.y + ey > box.y - box.height;
  }

  // Horizontally strict; vertically each edge may lie up to 0.001 outside b.
  bool firstInsideSecond(const BoundingBox& a, const BoundingBox& b) const {
    return insideHorizontally(a.x, b) && insideHorizontally(a.x + a.width, b) && insideVertically(a.y, b) &&
           insideVertically(a.y - a.height, b);
  }

private:
  static constexpr float VERTICAL_TOLERANCE = 0.001f;

  static bool insideHorizontally(float x, const BoundingBox& b) { return b.x < x && x < b.x + b.width; }
  static bool insideVertically(float y, const BoundingBox& b) {
    return b.y - b.height - VERTICAL_TOLERANCE < y && y < b.y + VERTICAL_TOLERANCE;
  }
};

} // namespace Velkor
