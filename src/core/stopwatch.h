#pragma once

#include <chrono>
#include <cstdint>

namespace Velkor::Debug {

// Times a loading or start-up step for a log line. Started when made; reading it
// changes nothing, so it can be read several times for a running total.
template <typename Clock>
class BasicStopwatch {
public:
  BasicStopwatch() : start_(Clock::now()) {}

  void restart() { start_ = Clock::now(); }

  // Whole units since the start, truncated toward zero.
  int64_t elapsedMilliseconds() const { return elapsedNanoseconds() / 1000000; }
  int64_t elapsedMicroseconds() const { return elapsedNanoseconds() / 1000; }
  int64_t elapsedNanoseconds() const {
    return std::chrono::duration_cast<std::chrono::duration<int64_t, std::nano>>(Clock::now() - start_).count();
  }

private:
  typename Clock::time_point start_;
};

// The wall clock: a step timed while the system time is set back reads negative.
using Stopwatch = BasicStopwatch<std::chrono::system_clock>;

} // namespace Velkor::Debug
