#pragma once

#include "gameplay/objects/interactiveobject.h"
#include "physics/phys.h"

namespace Velkor {

class Surface;

// An invisible one-way floor: a thin strip bodies stand on from above and pass through
// from below.
class SoftCollider : public InteractiveObject, public Collider {
public:
  static constexpr int32_t SCRIPT_TYPE = 1002;

  SoftCollider(Surface* surface, int id);

  void update(double) override {}
  void onCollide(PhysicalProperties*, PhysicalProperties*) override {}

private:
  Surface* surface_;
};

} // namespace Velkor
