#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

struct InputMenuImpl;

// The input bindings page: a choice of device, then that device's binding list. While a
// row of the list listens, the next raw key (keyboard list) or button (gamepad list) is
// bound to the row's action, saved at once and in effect at once.
class InputMenu : public DisposableElement {
public:
  InputMenu(GameContext* context, bool inGame);
  ~InputMenu() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  void updateTexts() override;
  bool isBlocking() const override;
  // True after a cancel on the device list.
  bool isDisposed() const override;

  void resetUI();
  void keyPressed(KeyInput key);
  void buttonPressed(JoystickInput button);

private:
  std::unique_ptr<InputMenuImpl> impl_;
};

} // namespace UI
} // namespace Velkor
