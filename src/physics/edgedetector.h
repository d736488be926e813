#pragma once

#include "core/boundingbox.h"

#include <glm/vec4.hpp>

namespace Velkor {

// Where the first box lies relative to the second: NORM_UP means the first is above.
extern const glm::vec4 NORM_LEFT;
extern const glm::vec4 NORM_RIGHT;
extern const glm::vec4 NORM_UP;
extern const glm::vec4 NORM_DOWN;
extern const glm::vec4 NORM_ZERO;

// The side codes of findSmallestDepth, in the meaning of the normals.
enum ContactSide : int { CONTACT_LEFT = 0, CONTACT_RIGHT = 1, CONTACT_UP = 2, CONTACT_DOWN = 3, CONTACT_NONE = 4 };

// How far the first box must move in each direction to clear the second.
struct PenetrationDepth {
  double left;
  double right;
  double up;
  double down;
};

// Finds the side on which a moving box (first argument) meets an obstacle (second).
class EdgeDetector {
public:
  glm::vec4 findNormal(const BoundingBox& a, const BoundingBox& b) const;
  PenetrationDepth findPenetrationDepth(const BoundingBox& a, const BoundingBox& b) const;
  ContactSide findSmallestDepth(const BoundingBox& a, const BoundingBox& b) const;
};

} // namespace Velkor
