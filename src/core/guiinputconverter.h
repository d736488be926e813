#pragma once

#include "core/inputtypes.h"

#include <unordered_map>

namespace Velkor {

// Raw input to menu actions through two fixed tables that no setting changes, and
// back again for the button glyphs of texts.
class GuiInputConverter {
public:
  GuiInputConverter();

  // GuiAction::None for an input outside the tables.
  GuiAction convert(KeyInput key) const;
  GuiAction convert(JoystickInput button) const;
  // Throw std::out_of_range for an action without a key (or button), e.g. the guide action.
  KeyInput reverseKeyboard(GuiAction action) const;
  JoystickInput reverseJoystick(GuiAction action) const;

private:
  std::unordered_map<GuiAction, JoystickInput> reverseJoystick_;
  std::unordered_map<GuiAction, KeyInput> reverseKeyboard_;
};

} // namespace Velkor
