#include "core/timer.h"

#include <cmath>

namespace Velkor {

namespace {

// A length that is negative or not finite counts as 0. Lengths come from saves and scripts
// too: NaN or infinity would never run out, and such a countdown may hold a saved flag.
double UsableLength(double duration) { return std::isfinite(duration) && duration > 0.0 ? duration : 0.0; }

} // namespace

CountdownTimer::CountdownTimer(double duration) : duration_(UsableLength(duration)) {}

void CountdownTimer::onDone(std::function<void()> callback) { callback_ = std::move(callback); }

void CountdownTimer::remove(double dt) {
  if (!enabled_) return;
  const double r = remaining_ - dt;
  if (r < 0.0) {
    remaining_ = 0.0;
    if (!done_) {
      // Set first, so the callback may restart or reset this countdown.
      done_ = true;
      callback_();
    }
  } else {
    remaining_ = r;
  }
}

void CountdownTimer::restart() {
  reset();
  enabled_ = true;
}

void CountdownTimer::restart(double duration) {
  duration_ = UsableLength(duration);
  restart();
}

void CountdownTimer::reset() {
  remaining_ = duration_;
  done_ = false;
}

void CountdownTimer::reset(double duration) {
  duration_ = UsableLength(duration);
  reset();
}

void CountdownTimer::enable() { enabled_ = true; }
void CountdownTimer::disable() { enabled_ = false; }

void Timer::add(double dt) {
  elapsed_ += dt;
  if (!pending_.empty() && elapsed_ >= pending_.top().first) {
    const auto callback = pending_.top().second;
    pending_.pop();
    callback();
  }
}

void Timer::reset() {
  pending_ = {};
  for (const Entry& entry : schedule_) pending_.push(entry);
  elapsed_ = 0.0;
}

} // namespace Velkor
