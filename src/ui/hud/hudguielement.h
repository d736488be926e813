#pragma once

#include "ui/element.h"
#include "ui/hud/hud.h"

namespace Velkor {

struct GameContext;

namespace UI {

class HudPlayer;

// The HUD as the stage registers it with its message pump; scripts hide and show it.
// While hidden it still keeps time but draws nothing.
class HudGuiElement : public RawElement {
public:
  HudGuiElement(GameContext* context, HudPlayer* player);

  void update(double dt) override;
  void hide() { visible_ = false; }
  void show() { visible_ = true; }
  bool isVisible() const { return visible_; }

private:
  bool visible_ = true;
  Hud hud_;
};

} // namespace UI
} // namespace Velkor
