#pragma once

#include "ui/element.h"
#include "ui/winbgelement.h"

namespace Velkor {

struct GameContext;

namespace UI {

// A page of the in-game menu that only shows what the profile holds: it takes no input,
// lets the menu close and page on at any time, and has one window frame, which alone
// follows the carousel's slides and is all that is drawn while the page slides.
class FramedPage : public CarouselItemElement {
public:
  void actionKeyPressed(GuiAction) override {}
  void actionKeyReleased(GuiAction) override {}
  bool canHide() override { return true; }
  bool hasFocus() const override { return false; }
  void updateStatic(double dt) override { frame_.update(dt); }
  void setTransformation(const Vector2& v) override { frame_.translate(-v.x, -v.y); }
  void setTransformationOffset(const Vector2& v) override { frame_.translateOffset(-v.x, -v.y); }

protected:
  // The frame: 21 x 13 cells from (-10, 6), depth 1.
  explicit FramedPage(GameContext* context);

  WinBgElement frame_;
};

} // namespace UI
} // namespace Velkor
