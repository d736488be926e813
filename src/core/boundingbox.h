#pragma once

#include <utility>

namespace Velkor {

// An axis-aligned box in screen units: x is the left edge, y the top edge (y grows
// upwards), so the box spans x..x+width and y-height..y.
struct BoundingBox {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  // Stands for "no box yet"; never overlaps anything.
  static const BoundingBox ZeroedBox;

  std::pair<float, float> center() const;
  static BoundingBox Centered(float cx, float cy, float w, float h);
  BoundingBox scale(float sx, float sy) const;
  BoundingBox scale(float s) const;
};

bool operator==(const BoundingBox& a, const BoundingBox& b);
bool operator!=(const BoundingBox& a, const BoundingBox& b);

std::pair<float, float> GetCenterOfBB(const BoundingBox& box);
BoundingBox CreateCenteredBB(float cx, float cy, float width, float height);
BoundingBox ScaleBB(const BoundingBox& box, float sx, float sy);
BoundingBox ScaleUniformBB(const BoundingBox& box, float s);
// Size taken from box, centre from reference.
BoundingBox ScaleBBFromOrigSize(const BoundingBox& box, const BoundingBox& reference, float sx, float sy);
BoundingBox ShrinkUniformBB(const BoundingBox& box, float d);

} // namespace Velkor
