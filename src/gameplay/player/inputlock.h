#pragma once

#include <cstdint>

namespace Velkor {

// The actions the player holds, as bits, and whether real keys reach it. Keys a script
// presses count even while the player is locked.
class InputLock {
public:
  // Whether a press reaches the player at all.
  bool admits(bool virtualKey) const { return virtualKey || enabled_ != 0; }
  // A real key sets its bit only while input is not frozen.
  void press(uint32_t bits, bool virtualKey);
  // A real key releases only while the player is unlocked and not frozen.
  void release(uint32_t bits, bool virtualKey);
  bool holds(uint32_t bits) const { return (mask_ & bits) != 0; }
  uint32_t mask() const { return mask_; }
  void releaseAll() { mask_ = 0; }

  // Both clear the held bits, and only when the state changes.
  void lock();
  void unlock();
  bool locked() const { return enabled_ == 0; }

private:
  uint32_t mask_ = 0;
  int32_t frozen_ = 0;
  int32_t enabled_ = 1;
};

} // namespace Velkor
