#pragma once

#include <memory>
#include <string>

namespace Velkor {

struct GameContext;
class Surface;
class Text;

// A named health bar near the top of the screen during a boss fight, captioned with the
// translation of its name. A new meter fills from empty to its maximum in 2.5 s.
class BossMeter {
public:
  // row 0 is the top row; each further row lies one cell lower.
  BossMeter(GameContext* context, const std::string& name, int maxValue, int row);
  ~BossMeter();
  BossMeter(const BossMeter&) = delete;
  BossMeter& operator=(const BossMeter&) = delete;

  // Advances the filling and draws the meter.
  void render(double dt);
  // Advances the filling without drawing.
  void updateWindUp(double dt);
  // Clamped to [0, max].
  void set(int value);
  // Not below 0.
  void reduce(int amount);
  // Truncated toward zero.
  int value() const;

private:
  bool windingUp_ = true;
  GameContext* context_;
  std::string name_;
  int maxValue_;
  int row_;
  float current_ = 0.0f;
  std::unique_ptr<Surface> background_;
  std::unique_ptr<Surface> fill_;
  std::unique_ptr<Text> label_;
};

} // namespace Velkor
