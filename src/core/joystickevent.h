/*
 * Receives gamepad button presses, releases and repeats as separate calls, each carrying the
 * button as a JoystickInput.
 */
#pragma once

#include "core/inputtypes.h"

namespace Velkor {

// Gamepad listener.
class JoystickEvent {
public:
  virtual void onButtonPressed(JoystickInput button) = 0;
  virtual void onButtonReleased(JoystickInput button) = 0;
  virtual void onButtonRepeated(JoystickInput button) = 0;
  virtual ~JoystickEvent() = default;
};

} // namespace Velkor
