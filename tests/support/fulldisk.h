#pragma once

#include <sys/resource.h>

namespace Velkor::Tests {

// While it lives, no file of this process can grow past a few bytes: a write fails as on
// a full disk (root ignores permissions, so a read-only folder would not do). The log
// cannot grow either, so what is logged meanwhile is lost.
class FullDisk {
public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

} // namespace Velkor::Tests
