#pragma once

#include <functional>

namespace Velkor::Tests {

// Polls a condition on something the test cannot be told about (a window, a file, a sound
// device) until it holds or the seconds are up; whether it held in the end. It never waits
// longer than it must: the condition is looked at again every few milliseconds.
bool PollUntil(double seconds, const std::function<bool()>& condition);

} // namespace Velkor::Tests
