#pragma once

#include "gameplay/objects/interactiveobject.h"
#include "physics/phys.h"

#include <cstdint>

namespace Velkor {

class Surface;

enum PlatformDirection : int32_t { PLATFORM_HORIZONTAL = 0 };

// A moving platform: whenever the physics has stopped it, it sets off again at 0.3.
// It does not own its body; the level and its resource made the body what it is.
class Platform : public InteractiveObject, public Collider {
public:
  static constexpr float SPEED = 0.3f;
  static constexpr float STOP_THRESHOLD = 0.01f;

  Platform(Surface* surface, int id, PlatformDirection direction);

  void update(double dt) override;
  void onCollide(PhysicalProperties*, PhysicalProperties*) override {}

private:
  Surface* surface_;
  PlatformDirection direction_;
  // Flips every update, so a platform stopped again and again alternates its direction.
  int sign_ = 1;
};

} // namespace Velkor
