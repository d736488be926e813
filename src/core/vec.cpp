/*
 * Implements the 2D vector arithmetic and the conversions between vectors, points and boxes.
 */
#include "core/vec.h"

#include <algorithm>
#include <cmath>

namespace Velkor {

Point GetCenterPointOfBB(const BoundingBox& box) {
  const auto [x, y] = GetCenterOfBB(box);
  return Point{x, y};
}

float Vector2::magnitude() const { return std::sqrt(sqMagnitude()); }

float Vector2::sqMagnitude() const { return x * x + y * y; }

Vector2 Vector2::normalize() const {
  const float m = magnitude();
  return {x / m, y / m};
}

// The corner kept is the smaller x and the larger y: (3, -2) gives {0, 0, 3, 2}.
BoundingBox Vector2::boundingBox() const {
  return BoundingBox{std::min(x, 0.0f), std::max(y, 0.0f), std::fabs(x), std::fabs(y)};
}

Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }

Vector2 operator*(const Vector2& v, float s) { return s * v; }

} // namespace Velkor
