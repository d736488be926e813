#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

struct VerticalScrollBarImpl;

// A scroll bar height cells long: a top piece, a body, a bottom piece and a thumb at the
// reported fraction (0 top, 1 bottom), all drawn with one sprite.
class VerticalScrollBar : public ProgressElement {
public:
  VerticalScrollBar(GameContext* context, int height);
  ~VerticalScrollBar() override;

  void update(double dt) override;
  // The top of the bar.
  void setGridPosition(float x, float y) override;
  void report(float fraction) override;

private:
  std::unique_ptr<VerticalScrollBarImpl> impl_;
};

} // namespace UI
} // namespace Velkor
