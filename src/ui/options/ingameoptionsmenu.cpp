/*
 * Thin shell around an OptionsMenu built for in-game use: it hands on the frame step, menu actions
 * and raw presses, and itself only decides when a cancel ends the screen.
 */
#include "ui/options/ingameoptionsmenu.h"

namespace Velkor::UI {

InGameOptionsMenu::InGameOptionsMenu(GameContext* context) : menu_(context, true) {}

void InGameOptionsMenu::update(double dt) { menu_.update(dt); }

void InGameOptionsMenu::actionKeyPressed(GuiAction action) {
  // closeable() is asked before the cancel is passed on. A cancel on the video page leads back to
  // the top page, so a check made afterwards would close the whole menu as well.
  if (action == GuiAction::Cancel && menu_.closeable())
    disposed_ = true;
  else
    menu_.actionKeyPressed(action);
}

void InGameOptionsMenu::actionKeyReleased(GuiAction action) { menu_.actionKeyReleased(action); }

void InGameOptionsMenu::updateTexts() { menu_.updateTexts(); }

bool InGameOptionsMenu::isBlocking() const { return true; }

bool InGameOptionsMenu::isDisposed() const { return disposed_; }

int InGameOptionsMenu::type() const { return 0; }

void InGameOptionsMenu::onButtonPressed(JoystickInput button) { menu_.buttonPressed(button); }

void InGameOptionsMenu::onButtonReleased(JoystickInput) {}

void InGameOptionsMenu::onButtonRepeated(JoystickInput) {}

void InGameOptionsMenu::onKeyPressed(KeyInput key) { menu_.keyPressed(key); }

void InGameOptionsMenu::onKeyReleased(KeyInput) {}

void InGameOptionsMenu::onKeyRepeated(KeyInput) {}

} // namespace Velkor::UI
