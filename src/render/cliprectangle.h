#pragma once

#include "core/vec.h"

#include <memory>

namespace Velkor {

struct Vertex;
struct ClipRectangleImpl;

// A screen rectangle (NDC) outside which a surface's vertices are pulled in,
// with their texture coordinates following the cut.
class ClipRectangle {
public:
  ClipRectangle(float top, float right, float bottom, float left);
  ~ClipRectangle();
  ClipRectangle(const ClipRectangle&) = delete;
  ClipRectangle& operator=(const ClipRectangle&) = delete;

  void bounds(float top, float right, float bottom, float left);
  void enable();
  void disable();
  bool enabled() const;

  // half: the surface's half extents; span: its texture width and height span.
  void clip(Vertex* vertex, const Point& half, const float* span) const;

private:
  std::unique_ptr<ClipRectangleImpl> impl_;
};

} // namespace Velkor
