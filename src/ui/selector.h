#pragma once

#include "core/aggregatetimer.h"

#include <memory>

namespace Velkor {

struct GameContext;
class Surface;

namespace UI {

// Two brackets, one on each side of a text, blinking together (0.1 s shown, 0.1 s
// hidden) while the owner advances them; the owner says each frame where to draw them.
class Selector {
public:
  explicit Selector(GameContext* context);
  ~Selector();
  // The blink countdown refers to this object.
  Selector(const Selector&) = delete;
  Selector& operator=(const Selector&) = delete;

  void advance(double dt);
  // The left bracket's top-left corner at grid (x, y), the right one's at (x + width, y).
  void render(float x, float y, float width) const;
  void render(float x, float y, float z, float width) const;
  // Moves the brackets as render does, without drawing.
  void updateSelectorBrackets(float x, float y, float z, float width) const;

private:
  void blink();

  GameContext* context_;
  std::unique_ptr<Surface> left_;
  std::unique_ptr<Surface> right_;
  AggregateTimer timer_;
};

} // namespace UI
} // namespace Velkor
