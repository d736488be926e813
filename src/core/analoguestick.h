#pragma once

namespace Velkor {

struct AxisConfig {
  AxisConfig(int direction_, int axis_) : direction(direction_), axis(axis_) {}
  int direction; // multiplier on the axis value
  int axis;      // index into the gamepad's axes
};

// A stick read as a d-pad: low-pass smoothed axes against a threshold.
class AnalogueStick {
public:
  enum Mode { Centred = 0, Positive = 1, Negative = 2 };

  AnalogueStick(AxisConfig x, AxisConfig y, float threshold) : x_(x), y_(y), threshold_(threshold) {}

  // First-order low pass with a 0.005 s time constant; dt 0 leaves the values.
  void update(const float* axes, int count, float dt);
  Mode modeX() const { return mode(x_, smoothedX_); }
  Mode modeY() const { return mode(y_, smoothedY_); }

private:
  Mode mode(const AxisConfig& config, float smoothed) const;

  AxisConfig x_;
  AxisConfig y_;
  float threshold_;
  float smoothedX_ = 0.0f;
  float smoothedY_ = 0.0f;
};

// A trigger axis read as a button; GLFW's trigger axes rest at -1.
class AnalogueButton {
public:
  enum Mode { Released = 0, Pressed = 1 };

  AnalogueButton(int axis, float threshold) : axis_(axis), threshold_(threshold) {}

  void update(const float* axes, int count);
  Mode mode() const { return value_ > threshold_ + 0.25f ? Pressed : Released; }

private:
  int axis_;
  float threshold_;
  float value_ = 0.25f;
};

} // namespace Velkor
