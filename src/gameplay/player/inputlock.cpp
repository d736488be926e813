/*
 * Keeps held actions in one bit mask that lock and unlock both wipe, so a real key held across
 * either counts again only after a fresh press.
 */
#include "gameplay/player/inputlock.h"

namespace Velkor {

void InputLock::press(uint32_t bits, bool virtualKey) {
  if (virtualKey || frozen_ == 0) mask_ |= bits;
}

void InputLock::release(uint32_t bits, bool virtualKey) {
  if (!virtualKey && (enabled_ == 0 || frozen_ != 0)) return;
  mask_ &= ~bits;
}

void InputLock::lock() {
  if (enabled_ != 1) return;
  enabled_ = 0;
  frozen_ = 1;
  mask_ = 0;
}

void InputLock::unlock() {
  if (enabled_ == 1) return;
  enabled_ = 1;
  frozen_ = 0;
  mask_ = 0;
}

} // namespace Velkor
