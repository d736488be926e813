/*
 * Passes raw joystick and keyboard presses on to the wrapped menu only while it has focus;
 * otherwise they are dropped here.
 */
#include "ui/hud/optionsinventorypane.h"

namespace Velkor::UI {

OptionsInventoryPane::OptionsInventoryPane(GameContext* context) : menu_(context) {
  menu_.shouldEmitCloseEvent(true);
}

void OptionsInventoryPane::onButtonPressed(JoystickInput button) {
  if (hasFocus()) menu_.onButtonPressed(button);
}

void OptionsInventoryPane::onKeyPressed(KeyInput key) {
  if (hasFocus()) menu_.onKeyPressed(key);
}

} // namespace Velkor::UI
