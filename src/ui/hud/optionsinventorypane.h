#pragma once

#include "core/inputtypes.h"
#include "ui/element.h"
#include "ui/options/contextmenuguielement.h"

namespace Velkor {

struct GameContext;

namespace UI {

// The in-game menu's options page: the pause menu as a carousel page. Cancel on its top
// level closes the in-game menu; while one of its sub-menus is open the carousel stays
// on the page and raw presses reach the sub-menu.
class OptionsInventoryPane : public CarouselItemElement {
public:
  explicit OptionsInventoryPane(GameContext* context);

  void update(double dt) override { menu_.update(dt); }
  void actionKeyPressed(GuiAction action) override { menu_.actionKeyPressed(action); }
  void actionKeyReleased(GuiAction action) override { menu_.actionKeyReleased(action); }
  bool canHide() override { return !hasFocus(); }
  bool hasFocus() const override { return menu_.hasFocus(); }
  void updateStatic(double dt) override { menu_.updateStatic(dt); }
  void setTransformation(const Vector2& v) override { menu_.translate(-v.x, -v.y); }
  void setTransformationOffset(const Vector2& v) override { menu_.translateOffset(-v.x, -v.y); }

  void onButtonPressed(JoystickInput button);
  void onKeyPressed(KeyInput key);

  ContextMenuGUIElement& menu() { return menu_; }

private:
  ContextMenuGUIElement menu_;
};

} // namespace UI
} // namespace Velkor
