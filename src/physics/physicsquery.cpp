/*
 * Forwards each cast to the engine last given to setEngine and returns its result as it is.
 */
#include "physics/physicsquery.h"

#include "physics/tilephysicsengine.h"

namespace Velkor {

std::list<PhysicalProperties*> PhysicsQuery::rayCast(const PhysicalProperties* self, const Vector2& origin,
                                                     const Vector2& direction, float length) const {
  // Only null is caught here: the pointer is not owned, so it must be reset before its engine is
  // destroyed.
  if (engine_ == nullptr) return {};
  return engine_->rayCast(self, origin, direction, length);
}

std::list<PhysicalProperties*> PhysicsQuery::boxCast(const PhysicalProperties* self, const BoundingBox& box) const {
  if (engine_ == nullptr) return {};
  return engine_->boxCast(self, box);
}

} // namespace Velkor
