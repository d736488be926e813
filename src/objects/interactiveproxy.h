#pragma once

#include "objects/interactiveobject.h"

namespace Velkor {

class Surface;

// Object type 20: a body that guides steer, with nothing to do each frame.
class InteractiveProxy : public InteractiveObject {
public:
  explicit InteractiveProxy(int id) : InteractiveObject(id) {}
  void update(double) override {}
};

// Object type 26: an invisible wall for the bodies that heed dynamic stoppers.
class DynStopper : public InteractiveObject {
public:
  DynStopper(Surface* surface, int id);
  void update(double) override {}
};

} // namespace Velkor
