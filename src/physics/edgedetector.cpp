#include "physics/edgedetector.h"

#include "physics/culling.h"

namespace Velkor {

const glm::vec4 NORM_LEFT(-1.0f, 0.0f, 0.0f, 0.0f);
const glm::vec4 NORM_RIGHT(1.0f, 0.0f, 0.0f, 0.0f);
const glm::vec4 NORM_UP(0.0f, 1.0f, 0.0f, 0.0f);
const glm::vec4 NORM_DOWN(0.0f, -1.0f, 0.0f, 0.0f);
const glm::vec4 NORM_ZERO(0.0f, 0.0f, 0.0f, 0.0f);

namespace {

// Taken off the obstacle on both sides of one axis (half on each), so that a shallow
// overlap along one axis never yields a normal along the other.
constexpr double REDUCTION = 0.03;

} // namespace

PenetrationDepth EdgeDetector::findPenetrationDepth(const BoundingBox& a, const BoundingBox& b) const {
  const float left = (a.x + a.width) - b.x;
  const float right = (b.x + b.width) - a.x;
  const float up = b.y - (a.y - a.height);
  const float down = a.y - (b.y - b.height);
  return {left, right, up, down};
}

ContactSide EdgeDetector::findSmallestDepth(const BoundingBox& a, const BoundingBox& b) const {
  const PenetrationDepth d = findPenetrationDepth(a, b);
  // GetCenterOfBB and CreateCenteredBB, written out: this runs for every push.
  const float cx = b.x + 0.5f * b.width;
  const float cy = b.y - 0.5f * b.height;
  const auto centered = [cx, cy](float w, float h) { return BoundingBox{cx - 0.5f * w, cy + 0.5f * h, w, h}; };
  const BoundingBox narrowed = centered(static_cast<float>(b.width - REDUCTION), b.height);
  const BoundingBox shortened = centered(b.width, static_cast<float>(b.height - REDUCTION));
  const Culling culling;
  const bool vertical = culling.hasPartialOverlap(a, narrowed);
  const bool horizontal = culling.hasPartialOverlap(a, shortened);

  const ContactSide sideways = d.left < d.right ? CONTACT_LEFT : CONTACT_RIGHT;
  if (vertical && horizontal) {
    const double m = d.left < d.right ? d.left : d.right;
    // A vertical depth equal to the horizontal one wins.
    if (d.down < d.up) return d.down > m ? sideways : CONTACT_DOWN;
    return d.up > m ? sideways : CONTACT_UP;
  }
  if (vertical) return d.down < d.up ? CONTACT_DOWN : CONTACT_UP;
  if (horizontal) return sideways;
  return CONTACT_NONE;
}

glm::vec4 EdgeDetector::findNormal(const BoundingBox& a, const BoundingBox& b) const {
  static const glm::vec4* const NORMALS[] = {&NORM_LEFT, &NORM_RIGHT, &NORM_UP, &NORM_DOWN, &NORM_ZERO};
  return *NORMALS[findSmallestDepth(a, b)];
}

} // namespace Velkor
