#include "core/aggregatetimer.h"

#include "core/exceptions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Velkor {

// A copy holds what the original would hold once its tick ends.
AggregateTimer::AggregateTimer(const AggregateTimer& other) : timers_(other.timers_) {
  for (int id : other.dropped_) timers_.erase(id);
  for (const auto& entry : other.added_) timers_.insert(entry);
}

AggregateTimer& AggregateTimer::operator=(const AggregateTimer& other) {
  if (this == &other) return *this;
  AggregateTimer copy(other);
  timers_ = std::move(copy.timers_);
  added_.clear();
  dropped_.clear();
  return *this;
}

CountdownTimer& AggregateTimer::at(int id) {
  for (auto& entry : added_)
    if (entry.first == id) return entry.second;
  const auto found = timers_.find(id);
  if (found == timers_.end() || std::find(dropped_.begin(), dropped_.end(), id) != dropped_.end())
    throw std::out_of_range("No timer " + std::to_string(id));
  return found->second;
}

const CountdownTimer& AggregateTimer::at(int id) const { return const_cast<AggregateTimer*>(this)->at(id); }

void AggregateTimer::registerTimer(int id, double duration) {
  if (contains(id)) throw TimerException("Tried to register duplicate timer");
  CountdownTimer* timer = nullptr;
  if (ticking_) {
    added_.emplace_back(id, CountdownTimer(duration));
    timer = &added_.back().second;
  } else {
    timer = &timers_.emplace(id, CountdownTimer(duration)).first->second;
  }
  timer->reset();
  timer->disable();
}

void AggregateTimer::unregisterTimer(int id) {
  if (!contains(id)) return;
  if (!ticking_) {
    timers_.erase(id);
    return;
  }
  const auto pending =
      std::find_if(added_.begin(), added_.end(), [id](const auto& entry) { return entry.first == id; });
  if (pending != added_.end()) {
    added_.erase(pending);
    return;
  }
  timers_.at(id).disable();
  dropped_.push_back(id);
}

void AggregateTimer::registerTimer(int id, double duration, std::function<void()> callback) {
  registerTimer(id, duration);
  onDone(id, std::move(callback));
}

void AggregateTimer::registerAndStart(int id, double duration, std::function<void()> callback) {
  registerTimer(id, duration, std::move(callback));
  restart(id);
}

void AggregateTimer::onDone(int id, std::function<void()> callback) { at(id).onDone(std::move(callback)); }
void AggregateTimer::restart(int id) { at(id).restart(); }
void AggregateTimer::restart(int id, double duration) { at(id).restart(duration); }
void AggregateTimer::enable(int id) { at(id).enable(); }
void AggregateTimer::disable(int id) { at(id).disable(); }

void AggregateTimer::disable(const std::vector<int>& ids) {
  for (int id : ids) disable(id);
}

void AggregateTimer::reduceTick(double dt) {
  // A tick inside a tick (a callback ticking its own aggregate) walks the same map: it
  // must not settle under the outer walk.
  if (ticking_) {
    for (auto& entry : timers_) entry.second.remove(dt);
    return;
  }
  struct Walk {
    AggregateTimer& timers;
    ~Walk() {
      timers.ticking_ = false;
      timers.settle();
    }
  } walk{*this};
  ticking_ = true;
  for (auto& entry : timers_) entry.second.remove(dt);
}

void AggregateTimer::settle() {
  for (int id : dropped_) timers_.erase(id);
  dropped_.clear();
  for (auto& entry : added_) timers_.insert(std::move(entry));
  added_.clear();
}

double AggregateTimer::timeLeft(int id) const { return at(id).value(); }

bool AggregateTimer::contains(int id) const {
  if (timers_.count(id) != 0) return std::find(dropped_.begin(), dropped_.end(), id) == dropped_.end();
  return std::any_of(added_.begin(), added_.end(), [id](const auto& entry) { return entry.first == id; });
}

int AggregateTimer::timerState(int id) const {
  const CountdownTimer& timer = at(id);
  if (timer.isDone()) return 2;
  return timer.isEnabled() ? 1 : 0;
}

bool AggregateTimer::isRunning(int id) const {
  const CountdownTimer& timer = at(id);
  return timer.isEnabled() && !timer.isDone();
}

bool AggregateTimer::anyRunning(const std::vector<int>& ids) const {
  for (int id : ids)
    if (isRunning(id)) return true;
  return false;
}

} // namespace Velkor
