/*
 * Passes key events to the listeners in attachment order, after marking the keyboard as in use and
 * running the action callback.
 */
#include "core/keyboardmonitor.h"

namespace Velkor {

void KeyboardMonitor::trySwitchToKeyboard() {
  // Read before inUse_ is set: the first key after stopUsing() gives true, the next false.
  switched_ = !inUse_;
  inUse_ = true;
  if (action_) action_();
}

void KeyboardMonitor::stabilizeSource() {
  switched_ = false;
  inUse_ = true;
}

void KeyboardMonitor::stopUsing() {
  switched_ = false;
  inUse_ = false;
}

void KeyboardMonitor::onKeyPressed(KeyInput key) {
  trySwitchToKeyboard();
  for (KeyEvent* listener : listeners_) listener->onKeyPressed(key);
}

void KeyboardMonitor::onKeyReleased(KeyInput key) {
  trySwitchToKeyboard();
  for (KeyEvent* listener : listeners_) listener->onKeyReleased(key);
}

void KeyboardMonitor::onKeyRepeated(KeyInput key) {
  trySwitchToKeyboard();
  for (KeyEvent* listener : listeners_) listener->onKeyRepeated(key);
}

} // namespace Velkor
