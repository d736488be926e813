#pragma once

#include "ui/element.h"
#include "ui/options/optionsmenu.h"

namespace Velkor {

struct GameContext;

namespace UI {

// The options menu as the pause menu stacks it: framed pages, raw presses passed on for
// key binding, and a cancel on the top page that disposes of it.
class InGameOptionsMenu : public InputSourceAwareElement {
public:
  explicit InGameOptionsMenu(GameContext* context);

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  void updateTexts() override;
  bool isBlocking() const override;
  bool isDisposed() const override;
  int type() const override;
  void onButtonPressed(JoystickInput button) override;
  void onButtonReleased(JoystickInput button) override;
  void onButtonRepeated(JoystickInput button) override;
  void onKeyPressed(KeyInput key) override;
  void onKeyReleased(KeyInput key) override;
  void onKeyRepeated(KeyInput key) override;

private:
  bool disposed_ = false;
  OptionsMenu menu_;
};

} // namespace UI
} // namespace Velkor
