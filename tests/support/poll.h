#pragma once

#include <functional>

namespace Velkor::Tests {

// Polls a condition on something that sends no signal when it changes (a sound playing on
// the audio library's own thread) until it holds or the seconds are up; whether it held in
// the end. It never waits longer than it must: the condition is looked at again every few
// milliseconds.
bool PollUntil(double seconds, const std::function<bool()>& condition);

// Tells when what a condition looks at may have changed.
class Wake {
public:
  virtual ~Wake() = default;
  // Returns at the next change, or when the seconds are up.
  virtual void wait(double seconds) = 0;
};

// Looks at the condition again each time the wake reports a change, and not in between.
bool PollUntil(double seconds, const std::function<bool()>& condition, Wake& wake);

} // namespace Velkor::Tests
