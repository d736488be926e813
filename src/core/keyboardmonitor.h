#pragma once

#include "core/keyevent.h"

#include <functional>
#include <vector>

namespace Velkor {

// Forwards every key event to its listeners and tracks whether the keyboard has
// just become the active input device.
class KeyboardMonitor : public KeyEvent {
public:
  void onAction(const std::function<void()>& callback) { action_ = callback; }
  void attachListener(KeyEvent* listener) { listeners_.push_back(listener); }

  void trySwitchToKeyboard();
  bool switchedToKeyboard() const { return switched_; }
  void stabilizeSource();
  void stopUsing();

  void onKeyPressed(KeyInput key) override;
  void onKeyReleased(KeyInput key) override;
  void onKeyRepeated(KeyInput key) override;

private:
  std::function<void()> action_;
  std::vector<KeyEvent*> listeners_;
  bool switched_ = false;
  bool inUse_ = false;
};

} // namespace Velkor
