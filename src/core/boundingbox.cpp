/*
 * Box arithmetic around a fixed middle: center turns a top-left box into its middle point,
 * Centered turns a middle point and size back into a box, and scaling and shrinking go through
 * both.
 */
#include "core/boundingbox.h"

namespace Velkor {

const BoundingBox BoundingBox::ZeroedBox{0.0f, 0.0f, 0.0f, 0.0f};

// Half the height is subtracted because y is the top edge: {0, 10, 4, 6} has its centre at (2, 7).
std::pair<float, float> BoundingBox::center() const { return {x + 0.5f * width, y - 0.5f * height}; }

BoundingBox BoundingBox::Centered(float cx, float cy, float w, float h) {
  return BoundingBox{cx - 0.5f * w, cy + 0.5f * h, w, h};
}

BoundingBox BoundingBox::scale(float sx, float sy) const {
  return ScaleBBFromOrigSize(*this, *this, sx, sy);
}

BoundingBox BoundingBox::scale(float s) const { return scale(s, s); }

bool operator==(const BoundingBox& a, const BoundingBox& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool operator!=(const BoundingBox& a, const BoundingBox& b) { return !(a == b); }

std::pair<float, float> GetCenterOfBB(const BoundingBox& box) { return box.center(); }

BoundingBox CreateCenteredBB(float cx, float cy, float width, float height) {
  return BoundingBox::Centered(cx, cy, width, height);
}

BoundingBox ScaleBB(const BoundingBox& box, float sx, float sy) { return box.scale(sx, sy); }

BoundingBox ScaleUniformBB(const BoundingBox& box, float s) { return box.scale(s); }

BoundingBox ScaleBBFromOrigSize(const BoundingBox& box, const BoundingBox& reference, float sx, float sy) {
  const auto [cx, cy] = reference.center();
  return BoundingBox::Centered(cx, cy, sx * box.width, sy * box.height);
}

// d comes off the whole width and height, so each edge moves in by d / 2; a d above a side's
// length makes that size negative.
BoundingBox ShrinkUniformBB(const BoundingBox& box, float d) {
  const auto [cx, cy] = box.center();
  return BoundingBox::Centered(cx, cy, box.width - d, box.height - d);
}

} // namespace Velkor
