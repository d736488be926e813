/*
 * Defaults for owners that override nothing: no recoil, every strike area accepted, no replacement
 * box.
 */
#include "physics/phys.h"

namespace Velkor {

void Collider::recoil(PhysicalProperties*) {}

bool Collider::insideActionArea(const BoundingBox&) { return true; }

BoundingBox* Collider::getCorrectedBoundingBox() { return nullptr; }

} // namespace Velkor
