/*
 * Steers a camera from the player's body in two steps. advance picks the vertical mode and updates
 * the remembered ground height, and updateCameraOnPlayer reads both to move the camera, so a mode
 * chosen in one takes effect in the other. The setters change the same shared state between these
 * calls, and a snap height replaces the body's own y until the next advance that handles a known
 * tracking mode has used it.
 */
#include "gameplay/player/camerascriptproxy.h"

#include "physics/phys.h"
#include "render/camera.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {
constexpr float LOOK_AHEAD = 0.05f;
// Speeds below this count as standing still.
constexpr float AT_REST = 0.001f;
} // namespace

// Both pointers are borrowed. The constructor fills them by position, so sprite and camera must
// stay the first two fields, in this order.
struct CameraScriptProxyImpl {
  Surface* sprite;
  Camera* camera;
  TrackingMode trackingMode = FOLLOW_GROUND;
  float lookAhead = 0.0f;
  float groundHeight = 0.0f;
  int32_t snapActive = 0;
  float snapHeight = 0.0f;
  CameraScriptProxy::VerticalMode verticalMode = CameraScriptProxy::SMOOTH_TO_GROUND;

  PhysicalProperties& body() const { return *sprite->body; }

  float reference() const { return snapActive != 0 ? snapHeight : body().bb.y; }

  float viewY() const {
    ViewPort view;
    camera->getViewPort(&view);
    return view.y;
  }

  void updateLookAhead() {
    const float vx = body().velocity.x;
    float next;
    // At rest the velocity has no useful sign, so the way the sprite faces picks the side.
    if (std::fabs(vx) < AT_REST)
      next = sprite->flipped(FLIP_HORIZONTAL) ? -LOOK_AHEAD : LOOK_AHEAD;
    else
      next = vx > 0.0f ? LOOK_AHEAD : -LOOK_AHEAD;
    // A change of side moves the target from 0.05 ahead to 0.05 behind, a jump of 0.1, so the
    // camera is told to realign. The starting value 0 counts as the right side.
    if ((lookAhead < 0.0f) != (next < 0.0f)) camera->realignX();
    lookAhead = next;
  }
};

CameraScriptProxy::CameraScriptProxy(Camera* camera, Surface* sprite) : impl_(new CameraScriptProxyImpl{sprite, camera}) {}

CameraScriptProxy::~CameraScriptProxy() = default;

void CameraScriptProxy::advance(double, bool onGround) {
  CameraScriptProxyImpl& p = *impl_;
  switch (p.trackingMode) {
  case FOLLOW_GROUND: {
    const PhysicalProperties& body = p.body();
    const float ref = p.reference();
    // Falling below the ground last stood on, and not carried by a platform: follow the body down.
    if (body.velocity.y < 0.0f && p.groundHeight - ref > 0.0f && std::fabs(body.carriedVelocity.y) < AT_REST) {
      // With the ground at 0.2, a body falling past 0.1 lowers the height to 0.1 and is tracked.
      // At 0.3, in the middle of a jump, it leaves 0.2 in place and the camera eases to that.
      p.groundHeight = ref;
      p.verticalMode = TRACK_BODY;
    } else {
      p.verticalMode = SMOOTH_TO_GROUND;
    }
    // The branch above can only lower the height; this is what raises it after a landing on higher
    // ground.
    if (onGround) p.groundHeight = ref;
    p.snapActive = 0;
    break;
  }
  case FIXED_HEIGHT:
    p.verticalMode = FIXED;
    p.snapActive = 0;
    break;
  default: break;
  }
}

void CameraScriptProxy::updateCameraOnPlayer(double dt) {
  CameraScriptProxyImpl& p = *impl_;
  p.updateLookAhead();
  PhysicalProperties* body = &p.body();
  const float targetX = body->bb.x + p.lookAhead;
  switch (p.verticalMode) {
  case SMOOTH_TO_GROUND:
    p.camera->smoothStepTo(Point{targetX, p.groundHeight}, dt);
    // While something carries the body vertically, the height is reset to the view's current y and
    // the body is tracked in the same frame. The next advance replaces that height if the body is
    // on the ground.
    if (std::fabs(body->carriedVelocity.y) > AT_REST) {
      p.groundHeight = p.viewY();
      p.camera->track(body, targetX, dt, true);
    }
    break;
  case FIXED:
    // An ease that is still under way, such as the one setTrackingMode begins, is finished before
    // plain tracking takes over.
    if (p.camera->isLerpingY())
      p.camera->smoothStepTo(Point{targetX, p.groundHeight}, dt);
    else
      p.camera->track(body, targetX, dt, false);
    break;
  case TRACK_BODY: p.camera->track(body, targetX, dt, false); break;
  }
}

void CameraScriptProxy::setTrackingMode(TrackingMode mode) {
  CameraScriptProxyImpl& p = *impl_;
  // Repeating the current mode must not restart the ease or overwrite the ground height.
  if (mode == p.trackingMode) return;
  p.trackingMode = mode;
  if (mode == FOLLOW_GROUND) {
    // Following resumes from where the camera is now, not from a height remembered before the
    // switch.
    p.groundHeight = p.viewY();
  } else if (mode == FIXED_HEIGHT) {
    p.groundHeight = p.reference();
    ViewPort view;
    p.camera->getViewPort(&view);
    // Passing the view's own x asks for no sideways movement, only for the new height.
    p.camera->smoothStepTo(Point{view.x, p.groundHeight}, 0.0);
  }
}

TrackingMode CameraScriptProxy::trackingMode() const { return impl_->trackingMode; }

void CameraScriptProxy::setGroundPosition(float y) { impl_->groundHeight = y; }

void CameraScriptProxy::moveGroundPositionBy(float dy) { impl_->groundHeight += dy; }

Vector2 CameraScriptProxy::lastKnownGroundPosition() const {
  return Vector2{impl_->body().bb.x, impl_->groundHeight};
}

float CameraScriptProxy::getDirectionOffset() {
  impl_->updateLookAhead();
  return impl_->lookAhead;
}

void CameraScriptProxy::setPreferredCamSnap(float y) {
  impl_->snapHeight = y;
  impl_->snapActive = 1;
}

void CameraScriptProxy::replaceSurface(Surface* sprite) { impl_->sprite = sprite; }

CameraScriptProxy::VerticalMode CameraScriptProxy::verticalMode() const { return impl_->verticalMode; }

float CameraScriptProxy::lookAhead() const { return impl_->lookAhead; }

} // namespace Velkor
