#pragma once

#include "core/vec.h"

#include <functional>

// The slide curves of pages and windows: the displacement after elapsed of duration
// seconds, one screen (2 units) in all. They do not clamp: callers stop at duration.
namespace Velkor::UI::Animator {

using Curve = std::function<Vector2(double elapsed, double duration)>;

// 6t^5 - 15t^4 + 10t^3: flat at both ends.
inline double SmootherStep(double t) { return t * t * t * (t * (6.0 * t - 15.0) + 10.0); }

inline const Curve SlideLeft = [](double elapsed, double duration) {
  return Vector2(static_cast<float>(-2.0 * SmootherStep(elapsed / duration)), 0.0f);
};
inline const Curve SlideRight = [](double elapsed, double duration) {
  return Vector2(static_cast<float>(2.0 * SmootherStep(elapsed / duration)), 0.0f);
};
inline const Curve SlideDown = [](double elapsed, double duration) {
  return Vector2(0.0f, static_cast<float>(-2.0 * SmootherStep(elapsed / duration)));
};
inline const Curve SlideUp = [](double elapsed, double duration) {
  return Vector2(0.0f, static_cast<float>(2.0 * SmootherStep(elapsed / duration)));
};

} // namespace Velkor::UI::Animator
