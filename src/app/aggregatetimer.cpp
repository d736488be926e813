/*
 * Keeps a set of countdowns in one hash map and forwards each call to the countdown under the
 * given id. A countdown is registered first, then started by restart or enable, and moves on only
 * when the owner calls reduceTick. Callbacks are stored in the countdowns themselves.
 */
#include "app/aggregatetimer.h"

#include "app/exceptions.h"

namespace Velkor {

void AggregateTimer::registerTimer(int id, double duration) {
  if (timers_.count(id) != 0) throw TimerException("Tried to register duplicate timer");
  CountdownTimer& timer = timers_.emplace(id, CountdownTimer(duration)).first->second;
  timer.reset();
  timer.disable();
}

void AggregateTimer::registerTimer(int id, double duration, std::function<void()> callback) {
  // A duplicate id throws here, before the callback is set, so the existing countdown keeps its
  // own.
  registerTimer(id, duration);
  onDone(id, std::move(callback));
}

void AggregateTimer::registerAndStart(int id, double duration, std::function<void()> callback) {
  registerTimer(id, duration, std::move(callback));
  restart(id);
}

void AggregateTimer::onDone(int id, std::function<void()> callback) { timers_.at(id).onDone(std::move(callback)); }
void AggregateTimer::restart(int id) { timers_.at(id).restart(); }
void AggregateTimer::restart(int id, double duration) { timers_.at(id).restart(duration); }
void AggregateTimer::enable(int id) { timers_.at(id).enable(); }
void AggregateTimer::disable(int id) { timers_.at(id).disable(); }

void AggregateTimer::disable(const std::vector<int>& ids) {
  for (int id : ids) disable(id);
}

void AggregateTimer::reduceTick(double dt) {
  // A callback that registers a timer may rehash the map, so walk a copy of the ids
  // (the countdowns themselves stay where they are).
  std::vector<int> ids;
  ids.reserve(timers_.size());
  for (const auto& entry : timers_) ids.push_back(entry.first);
  // Each id is looked up afresh, and ids added by a callback are not in the copy.
  for (int id : ids) timers_.at(id).remove(dt);
}

double AggregateTimer::timeLeft(int id) const { return timers_.at(id).value(); }
bool AggregateTimer::contains(int id) const { return timers_.count(id) != 0; }

int AggregateTimer::timerState(int id) const {
  const CountdownTimer& timer = timers_.at(id);
  // Done is tested first, so a finished countdown gives 2 whether or not it is still enabled.
  if (timer.isDone()) return 2;
  return timer.isEnabled() ? 1 : 0;
}

bool AggregateTimer::isRunning(int id) const {
  const CountdownTimer& timer = timers_.at(id);
  return timer.isEnabled() && !timer.isDone();
}

bool AggregateTimer::anyRunning(const std::vector<int>& ids) const {
  // Stops at the first running countdown, so an unknown id after it does not throw; an empty list
  // gives false.
  for (int id : ids)
    if (isRunning(id)) return true;
  return false;
}

} // namespace Velkor
