/*
 * Receives key presses, releases and repeats as separate calls, each carrying the KeyInput
 * concerned.
 */
#pragma once

#include "core/inputtypes.h"

namespace Velkor {

// Keyboard listener.
class KeyEvent {
public:
  virtual void onKeyPressed(KeyInput key) = 0;
  virtual void onKeyReleased(KeyInput key) = 0;
  virtual void onKeyRepeated(KeyInput key) = 0;
  virtual ~KeyEvent() = default;
};

} // namespace Velkor
