/*
 * Holds a screen rectangle, disabled until enable() is called, and moves vertices lying outside it
 * onto the edge they crossed. clip() takes one vertex at a time and shifts its texture coordinates
 * by the same share, so the part still visible keeps its scale.
 */
#include "render/cliprectangle.h"

#include "render/vertex.h"

namespace Velkor {

struct ClipRectangleImpl {
  float left = -1.0f;
  float right = 1.0f;
  float top = 1.0f;
  float bottom = -1.0f;
  bool enabled = false;
};

ClipRectangle::ClipRectangle(float top, float right, float bottom, float left)
    : impl_(std::make_unique<ClipRectangleImpl>()) {
  bounds(top, right, bottom, left);
}

ClipRectangle::~ClipRectangle() = default;

void ClipRectangle::bounds(float top, float right, float bottom, float left) {
  impl_->top = top;
  impl_->right = right;
  impl_->bottom = bottom;
  impl_->left = left;
}

void ClipRectangle::enable() {
  impl_->enabled = true;
}

void ClipRectangle::disable() {
  impl_->enabled = false;
}

bool ClipRectangle::enabled() const {
  return impl_->enabled;
}

void ClipRectangle::clip(Vertex* vertex, const Point& half, const float* span) const {
  if (!impl_->enabled) return;
  const ClipRectangleImpl& r = *impl_;
  if (vertex->x < r.left) {
    // The cut is a share of the full width: with half.x 0.5, span[0] 0.25 and x 0.2 left of the
    // edge, u grows by 0.05.
    vertex->u += (r.left - vertex->x) / (2.0f * half.x) * span[0];
    vertex->x = r.left;
  } else if (vertex->x > r.right) {
    vertex->u -= (vertex->x - r.right) / (2.0f * half.x) * span[0];
    vertex->x = r.right;
  }
  if (vertex->y > r.top) {
    // v grows downwards, so lowering a vertex to the top edge adds to it.
    vertex->v += (vertex->y - r.top) / (2.0f * half.y) * span[1];
    vertex->y = r.top;
  } else if (vertex->y < r.bottom) {
    vertex->v -= (r.bottom - vertex->y) / (2.0f * half.y) * span[1];
    vertex->y = r.bottom;
  }
}

} // namespace Velkor
