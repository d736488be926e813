/*
 * Gives the physics tests a collider that logs its callbacks, and short ways to register a static
 * block or a falling box with an engine. The helpers return the body pointer that registration
 * writes, so a test can then set its owner, velocity or flags.
 */
#pragma once

#include "physics/phys.h"
#include "physics/tilephysicsengine.h"

#include <functional>
#include <utility>
#include <vector>

namespace Velkor::Tests {

// An owner that records its collision callbacks and may act on them.
class RecordingCollider : public Collider {
public:
  std::vector<std::pair<PhysicalProperties*, PhysicalProperties*>> hits;
  std::function<void(PhysicalProperties*, PhysicalProperties*)> onHit;
  // Handed out as it is; null unless a test sets it.
  BoundingBox* corrected = nullptr;

  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override {
    // Logged before onHit runs, so the hook already finds this contact in hits.
    hits.emplace_back(self, other);
    if (onHit) onHit(self, other);
  }
  BoundingBox* getCorrectedBoundingBox() override { return corrected; }

  // The order counts: a contact logged as (a, b) does not answer for (b, a).
  bool hit(PhysicalProperties* self, PhysicalProperties* other) const {
    for (const auto& h : hits) {
      if (h.first == self && h.second == other) return true;
    }
    return false;
  }
};

// A static solid block that pushes on all faces.
inline PhysicalProperties* AddBlock(TilePhysicsEngine& engine, const BoundingBox& box, InteractionType type = 0) {
  PhysicalProperties* body = nullptr;
  engine.registerCollisionProperties(Physics::STATIC, type, 0, 0, 0.0f, 0.0f, box, false, false, true, 0, &body);
  return body;
}

// A dynamic box under gravity.
inline PhysicalProperties* AddFaller(TilePhysicsEngine& engine, const BoundingBox& box) {
  PhysicalProperties* body = nullptr;
  engine.registerCollisionProperties(Physics::DYNAMIC, 0, 0, 0, 0.0f, 0.0f, box, true, false, true, 0, &body);
  return body;
}

// y is the top edge and points up: top 0.1 with height 0.2 gives -0.1.
inline float Bottom(const BoundingBox& box) { return box.y - box.height; }

} // namespace Velkor::Tests
