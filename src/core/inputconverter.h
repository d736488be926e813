#pragma once

#include "core/config.h"
#include "core/inputtypes.h"

#include <memory>
#include <string>

namespace Velkor {

// GLFW_KEY_F12: always the screenshot action, whatever the bindings say.
constexpr KeyInput SCREENSHOT_KEY = KeyInput(301);

// Raw input to game actions through the user's bindings, read through a settings
// view of its own (all views share one record, so rebinding shows at once).
class InputConverter {
public:
  explicit InputConverter(const std::wstring& userFolder);

  // InputAction::NotBound for an unbound input.
  InputAction convert(KeyInput key) const;
  InputAction convert(JoystickInput button) const;

private:
  std::unique_ptr<Config::Settings> settings_;
};

} // namespace Velkor
