#pragma once

#include "ui/element.h"

#include <memory>
#include <string>

namespace Velkor {

struct GameContext;
class Surface;
class Text;

namespace UI {

// An arrow beside a short label (such as a button glyph) that sways gently sideways.
class DecoratedArrow : public GridElement {
public:
  enum Direction : int { LEFT = 0, RIGHT = 1 };

  // LEFT: the arrow left of the label; RIGHT: right of it, mirrored.
  DecoratedArrow(GameContext* context, const std::string& text, Direction direction);
  ~DecoratedArrow() override;

  void update(double dt) override;
  void setGridPosition(float x, float y) override;

private:
  std::unique_ptr<Surface> arrow_;
  GameContext* context_;
  std::unique_ptr<Text> label_;
  Direction direction_;
  double elapsed_ = 0.0;
  float baseX_ = 0.0f;
  double amplitude_ = 0.0;
};

} // namespace UI
} // namespace Velkor
