#pragma once

#include "gameplay/objects/interactiveobject.h"

namespace Velkor {

class Surface;

// Object type 26: an invisible wall for the bodies that heed dynamic stoppers.
class DynStopper : public InteractiveObject {
public:
  static constexpr int32_t SCRIPT_TYPE = 22;

  DynStopper(Surface* surface, int id);
  void update(double) override {}
};

} // namespace Velkor
