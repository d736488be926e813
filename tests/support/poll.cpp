/*
 * Re-checks a condition against a deadline on the steady clock, which changes to the system time
 * don't move.
 */
#include "support/poll.h"

#include <chrono>
#include <thread>

namespace Velkor::Tests {

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

bool PollUntil(double seconds, const std::function<bool()>& condition) {
  const double deadline = now() + seconds;
  while (now() < deadline) {
    if (condition()) return true;
    // The polling interval, not a timing assumption of any test.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The condition may come to hold during the last sleep, so it gets a final look; with zero
  // seconds, this is the only one.
  return condition();
}

bool PollUntil(double seconds, const std::function<bool()>& condition, Wake& wake) {
  const double deadline = now() + seconds;
  for (double left = seconds; left > 0.0; left = deadline - now()) {
    if (condition()) return true;
    wake.wait(left);
  }
  return condition();
}

} // namespace Velkor::Tests
