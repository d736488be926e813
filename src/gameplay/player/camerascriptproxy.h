#pragma once

#include "core/vec.h"
#include "scripting/scriptedcamera.h"

#include <cstdint>
#include <memory>

namespace Velkor {

class Camera;
class Surface;
struct CameraScriptProxyImpl;

// Chooses where the stage camera looks while the player moves: a little ahead of the
// player, and at the height of the ground last stood on rather than bobbing with every
// jump, following the body down when it falls below that height. The camera smooths.
class CameraScriptProxy : public ScriptedCamera {
public:
  // Vertical rule of the frame: ease to the ground height, hold a fixed height, or follow the body.
  enum VerticalMode : int32_t { SMOOTH_TO_GROUND = 0, FIXED = 1, TRACK_BODY = 2 };

  // The body is read through the sprite's body pointer.
  CameraScriptProxy(Camera* camera, Surface* sprite);
  ~CameraScriptProxy() override;
  CameraScriptProxy(const CameraScriptProxy&) = delete;
  CameraScriptProxy& operator=(const CameraScriptProxy&) = delete;

  // The vertical bookkeeping of a frame.
  void advance(double dt, bool onGround);
  // Moves the camera for this frame.
  void updateCameraOnPlayer(double dt);

  void setTrackingMode(TrackingMode mode) override;
  TrackingMode trackingMode() const;
  void setGroundPosition(float y) override;
  void moveGroundPositionBy(float dy);
  // (body box x, ground height).
  Vector2 lastKnownGroundPosition() const;
  // The look-ahead of this frame, stored and returned; a side change realigns the camera.
  float getDirectionOffset();
  // A camera-snap zone's landing height; asked for again every frame it applies.
  void setPreferredCamSnap(float y);
  void replaceSurface(Surface* sprite);

  VerticalMode verticalMode() const;
  float lookAhead() const;

private:
  std::unique_ptr<CameraScriptProxyImpl> impl_;
};

} // namespace Velkor
