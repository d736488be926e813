/*
 * Places the view centre in a room, either by easing towards a target or by moving with a body's
 * velocity. The wanted x and y pass through calculateViewportX and calculateViewportY, which pin
 * the centre near respected bounds and note whether the axis was free. A restarted ease begins at
 * that pinned centre. New bounds take effect only at the next placement.
 */
#include "render/camera.h"

#include <cmath>

#include "physics/phys.h"

namespace Velkor {

namespace {

// Runs from 0 to 1 with no speed at either end; t = 0.5 gives 0.125 * 4 = 0.5. It does not clamp,
// so callers must keep t within 0 to 1.
float Smootherstep(double t) {
  return float(t * t * t * (t * (6.0 * t - 15.0) + 10.0));
}

} // namespace

void Camera::calculateViewportX(float x) {
  freeX_ = 1;
  if (!respectX_) {
    centreX_ = x;
  } else if (levelBounds_.maxX - levelBounds_.minX <= 2.0f || x <= levelBounds_.minX + 1.0f) {
    // The level bounds decide when to pin; the view bounds decide where.
    centreX_ = viewBounds_.minX + 0.5f;
    freeX_ = 0;
  } else if (x >= levelBounds_.maxX - 1.0f) {
    centreX_ = viewBounds_.maxX - 0.5f;
    freeX_ = 0;
  } else {
    centreX_ = x;
  }
}

void Camera::calculateViewportY(float y) {
  freeY_ = 1;
  if (!respectY_) {
    centreY_ = y;
  } else if (levelBounds_.maxY - levelBounds_.minY <= 2.0f || y <= levelBounds_.minY + 1.0f) {
    // With levelBounds_ from 0 to 5, y = 0.5 gives 1 and y = 4.5 gives 4. A level at most 2 high
    // stays pinned here whatever y is.
    centreY_ = levelBounds_.minY + 1.0f;
    freeY_ = 0;
  } else if (y >= levelBounds_.maxY - 1.0f) {
    centreY_ = levelBounds_.maxY - 1.0f;
    freeY_ = 0;
  } else {
    centreY_ = y;
  }
}

void Camera::lookAt(const Point& p) {
  calculateViewportX(p.x);
  calculateViewportY(p.y);
}

void Camera::lookAtY(float y) { calculateViewportY(y); }

void Camera::getViewPort(ViewPort* out) const {
  out->x = centreX_;
  out->y = centreY_;
  out->box = BoundingBox{centreX_ - 1.5f, centreY_ + 1.5f, 3.0f, 3.0f};
}

void Camera::setLevelBounds(const Bounds& bounds) { levelBounds_ = bounds; }

void Camera::setViewBounds(const Bounds& bounds) { viewBounds_ = bounds; }

void Camera::respectBounds(bool x, bool y) {
  respectX_ = x;
  respectY_ = y;
}

void Camera::restartLerpX(float start, float target) {
  lerpStartX_ = start;
  lerpTargetX_ = target;
  lerpElapsedX_ = 0.0;
}

void Camera::restartLerpY(float start, float target) {
  lerpStartY_ = start;
  lerpTargetY_ = target;
  lerpElapsedY_ = 0.0;
}

float Camera::lerpX(float target, double dt) {
  // Mode 1 returns the target directly, so small steps are followed without lag. A jump above
  // 0.11, or mode 2, starts an ease from the current centre.
  if ((std::fabs(target - lerpTargetX_) > 0.11f && followModeX_ == 1) || followModeX_ == 2) {
    lerpStartX_ = centreX_;
    followModeX_ = 0;
    lerpTargetX_ = target;
    if (freeX_ == 1) lerpingX_ = true;
    lerpElapsedX_ = dt;
  } else {
    lerpElapsedX_ += dt;
  }

  if (lerpElapsedX_ > X_EASE_SECONDS) {
    followModeX_ = 1;
    lerpTargetX_ = target;
    lerpElapsedX_ = X_EASE_SECONDS;
    lerpingX_ = false;
    return target;
  }
  if (followModeX_ == 1) {
    lerpingX_ = false;
    return target;
  }
  return lerpStartX_ + (target - lerpStartX_) * Smootherstep(lerpElapsedX_ / X_EASE_SECONDS);
}

float Camera::lerpY(float target, double dt) {
  lerpingY_ = freeY_ == 1;
  lerpElapsedY_ += dt;
  // Restarting returns the current centre for this call, so a target that changes on each call
  // holds the view still until it settles.
  if (std::fabs(target - lerpTargetY_) > 0.0001f) {
    lerpStartY_ = centreY_;
    lerpTargetY_ = target;
    lerpElapsedY_ = 0.0;
  }
  if (std::fabs(centreY_ - lerpTargetY_) <= 0.0001f) lerpingY_ = false;
  if (lerpElapsedY_ > Y_EASE_SECONDS) {
    lerpElapsedY_ = Y_EASE_SECONDS;
    return target;
  }
  return lerpStartY_ + (target - lerpStartY_) * Smootherstep(lerpElapsedY_ / Y_EASE_SECONDS);
}

void Camera::smoothStepTo(const Point& p, double dt) {
  const float x = lerpX(p.x, dt);
  const float y = lerpY(p.y, dt);
  calculateViewportX(x);
  calculateViewportY(y);
}

void Camera::track(PhysicalProperties* body, float targetX, double dt, bool useCarriedVelocity) {
  float vy = useCarriedVelocity ? body->carriedVelocity.y : body->velocity.y;
  const BoundingBox& box = body->bb;
  const float top = box.y;
  // A body above the centre and rising at 1.0 moves the view at 1.4, closing the gap.
  const float cy = centreY_;
  // Catch up with a body that is moving away from the centre.
  if (vy > 0.0f && top > cy) vy += 0.4f;
  if (vy < 0.0f && cy > top) vy -= 0.4f;

  const float x = lerpX(targetX, dt);
  float y = cy;
  if (top >= viewBounds_.minY + 0.25f && top <= viewBounds_.maxY - 0.25f - box.height) {
    y = float(double(cy) + double(vy) * dt);
  }
  calculateViewportX(x);
  calculateViewportY(y);
}

void Camera::realignForNewScene(const Point& p) {
  lerpElapsedX_ = 0.0;
  lerpStartX_ = lerpTargetX_ = p.x;
  lerpElapsedY_ = 0.0;
  // Equal start and target make a following lerpY to the same point return it at once.
  lerpStartY_ = lerpTargetY_ = p.y;
  calculateViewportX(p.x);
  calculateViewportY(p.y);
}

// Makes the next lerpX ease from the current centre, however near the target is.
void Camera::realignX() { followModeX_ = 2; }

} // namespace Velkor
