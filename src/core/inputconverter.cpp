/*
 * Turns keys and buttons into game actions by asking the settings object obtained at construction.
 */
#include "core/inputconverter.h"

namespace Velkor {

InputConverter::InputConverter(const std::wstring& userFolder)
    : settings_(Config::Store(userFolder).createWritableSettings()) {}

InputAction InputConverter::convert(KeyInput key) const {
  // Tested first, so a binding stored for this key has no effect.
  if (key == SCREENSHOT_KEY) return InputAction::Screenshot;
  return settings_->binding(key);
}

InputAction InputConverter::convert(JoystickInput button) const { return settings_->binding(button); }

} // namespace Velkor
