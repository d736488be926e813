#pragma once

#include "core/boundingbox.h"

namespace Velkor {

struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

// GetCenterOfBB as a point.
Point GetCenterPointOfBB(const BoundingBox& box);

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  Vector2() = default;
  Vector2(float x_, float y_) : x(x_), y(y_) {}

  float magnitude() const;
  float sqMagnitude() const;
  // No guard: the zero vector normalises to NaN.
  Vector2 normalize() const;
  // The box spanned by the origin and the vector's tip.
  BoundingBox boundingBox() const;
};

Vector2 operator*(float s, const Vector2& v);
Vector2 operator*(const Vector2& v, float s);

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3() = default;
  Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

} // namespace Velkor
