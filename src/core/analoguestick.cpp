/*
 * Low-pass filters raw gamepad axes and sorts each smoothed value into three modes for modeX and
 * modeY.
 */
#include "core/analoguestick.h"

namespace Velkor {

void AnalogueStick::update(const float* axes, int count, float dt) {
  // With dt 0.005 alpha is 0.5, so an axis jumping from 0 to 1 reads 0.5, then 0.75.
  const float alpha = dt / (0.005f + dt);
  if (x_.axis < count) smoothedX_ = alpha * axes[x_.axis] + (1.0f - alpha) * smoothedX_;
  if (y_.axis < count) smoothedY_ = alpha * axes[y_.axis] + (1.0f - alpha) * smoothedY_;
}

AnalogueStick::Mode AnalogueStick::mode(const AxisConfig& config, float smoothed) const {
  const float v = static_cast<float>(config.direction) * smoothed;
  if (v > threshold_) return Positive;
  if (-threshold_ > v) return Negative;
  return Centred;
}

void AnalogueButton::update(const float* axes, int /*count*/) { value_ = axes[axis_]; }

} // namespace Velkor
