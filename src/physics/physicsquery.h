#pragma once

#include "core/boundingbox.h"
#include "core/vec.h"

#include <list>

namespace Velkor {

class TilePhysicsEngine;
struct PhysicalProperties;

// The handle through which scripts, enemies and the player cast into the world of the room
// the player is in.
class PhysicsQuery {
public:
  void setEngine(TilePhysicsEngine* engine) { engine_ = engine; }

  // Empty lists while no engine is set.
  std::list<PhysicalProperties*> rayCast(const PhysicalProperties* self, const Vector2& origin,
                                         const Vector2& direction, float length) const;
  std::list<PhysicalProperties*> boxCast(const PhysicalProperties* self, const BoundingBox& box) const;

private:
  TilePhysicsEngine* engine_ = nullptr;
};

} // namespace Velkor
