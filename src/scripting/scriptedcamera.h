#pragma once

#include <cstdint>

namespace Velkor {

// How the camera follows the player vertically: at the height of the ground last stood
// on, or at a fixed height. Scripts may pass other numbers; they follow neither rule.
enum TrackingMode : int32_t { FOLLOW_GROUND = 0, FIXED_HEIGHT = 1 };

// What the `camera` binding drives: the player's camera follower.
class ScriptedCamera {
public:
  virtual ~ScriptedCamera() = default;
  // Setting the current mode again does nothing.
  virtual void setTrackingMode(TrackingMode mode) = 0;
  virtual void setGroundPosition(float y) = 0;
};

} // namespace Velkor
