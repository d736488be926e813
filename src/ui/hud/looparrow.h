#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

// The arrow beside the equip cycle's column that leads from the last item back to the
// first: a top segment, middle segments and a bottom segment, one grid row apart.
class LoopArrow : private RawElement {
public:
  LoopArrow(GameContext* context, float depth);
  ~LoopArrow() override;

  // (x, y) is the top segment; length counts the segments.
  void set(float x, float y, float length);
  void update(double dt) override;

private:
  GameContext* context_;
  std::unique_ptr<Surface> bottom_, middle_, top_;
  float x_ = 0.0f, y_ = 0.0f;
  float depth_;
  float length_ = 0.0f;
};

} // namespace UI
} // namespace Velkor
