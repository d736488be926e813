#pragma once

#include "gameplay/objects/interactiveobject.h"

namespace Velkor {

// Object type 20: a body that guides steer, with nothing to do each frame. The factory
// gives its body the guides' script type before making it.
class InteractiveProxy : public InteractiveObject {
public:
  static constexpr int32_t SCRIPT_TYPE = 1000;

  explicit InteractiveProxy(int id) : InteractiveObject(id) {}
  void update(double) override {}
};

} // namespace Velkor
