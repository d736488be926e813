#pragma once

#include "core/boundingbox.h"
#include "core/vec.h"

namespace Velkor {

struct PhysicalProperties;

// A room's extent in screen units.
struct Bounds {
  float minX = 0.0f;
  float minY = 0.0f;
  float maxX = 0.0f;
  float maxY = 0.0f;
};

// The camera centre and the 3 x 3 box around it.
struct ViewPort {
  float x = 0.0f;
  float y = 0.0f;
  BoundingBox box;
};

// The world point shown at the centre of the screen, kept inside the current room.
// Horizontally it glides over jumps of the followed x; vertically it matches the
// followed body's speed. The visible screen is 2 x 2 units around the centre.
class Camera {
public:
  void lookAt(const Point& p);
  void lookAtY(float y);
  void calculateViewportX(float x);
  void calculateViewportY(float y);
  void getViewPort(ViewPort* out) const;

  void setLevelBounds(const Bounds& bounds);
  void setViewBounds(const Bounds& bounds);
  void respectBounds(bool x, bool y);

  void restartLerpX(float start, float target);
  void restartLerpY(float start, float target);
  float lerpX(float target, double dt);
  float lerpY(float target, double dt);

  void smoothStepTo(const Point& p, double dt);
  void track(PhysicalProperties* body, float targetX, double dt, bool useCarriedVelocity);
  void realignForNewScene(const Point& p);
  void realignX();

  bool isLerpingX() const { return lerpingX_; }
  bool isLerpingY() const { return lerpingY_; }
  bool isLerping() const { return lerpingX_ || lerpingY_; }

  float minX() const { return levelBounds_.minX; }
  float maxX() const { return levelBounds_.maxX; }
  float minY() const { return levelBounds_.minY; }
  float maxY() const { return levelBounds_.maxY; }

private:
  static constexpr double X_EASE_SECONDS = 0.75;
  static constexpr double Y_EASE_SECONDS = 0.5;

  int freeX_ = 1;
  int freeY_ = 1;
  int followModeX_ = 0; // 0 easing, 1 settled, 2 realign requested
  float centreX_ = 0.0f;
  float centreY_ = 0.0f;
  Bounds viewBounds_;
  Bounds levelBounds_;
  bool respectX_ = true;
  bool respectY_ = true;
  float lerpStartX_ = 0.0f;
  float lerpStartY_ = 0.0f;
  float lerpTargetX_ = 0.0f;
  float lerpTargetY_ = 0.0f;
  double lerpElapsedY_ = 0.0;
  double lerpElapsedX_ = 0.0;
  bool lerpingX_ = false;
  bool lerpingY_ = false;
};

} // namespace Velkor
