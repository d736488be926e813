/*
 * Keeps countdowns by id and advances them together, while callbacks fired by a tick may add or
 * remove countdowns. Outside a tick, changes go straight to the map; during one, new countdowns
 * queue in added and removed ids in dropped, and settle merges both when the outermost tick ends.
 * Lookups through at also search the queue, so a callback can restart a countdown it has just
 * registered; for an unknown id they throw std::out_of_range.
 */
#include "core/aggregatetimer.h"

#include "core/exceptions.h"
#include "core/timer.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace Velkor {

// Outside a tick, added and dropped are empty and the map alone holds the countdowns.
struct AggregateTimer::State {
  std::unordered_map<int, CountdownTimer> timers;
  // While a tick walks the map, registering could rehash it under the walk: new countdowns
  // wait here (a deque keeps them in place), and removals are only noted.
  std::deque<std::pair<int, CountdownTimer>> added;
  std::vector<int> dropped;
  bool ticking = false;

  bool isDropped(int id) const { return std::find(dropped.begin(), dropped.end(), id) != dropped.end(); }
};

AggregateTimer::AggregateTimer() : state_(std::make_unique<State>()) {}

AggregateTimer::~AggregateTimer() = default;

// A copy holds what the original would hold once its tick ends.
AggregateTimer::AggregateTimer(const AggregateTimer& other) : AggregateTimer() {
  state_->timers = other.state_->timers;
  for (int id : other.state_->dropped) state_->timers.erase(id);
  for (const auto& entry : other.state_->added) state_->timers.insert(entry);
}

AggregateTimer& AggregateTimer::operator=(const AggregateTimer& other) {
  if (this == &other) return *this;
  AggregateTimer copy(other);
  state_->timers = std::move(copy.state_->timers);
  state_->added.clear();
  state_->dropped.clear();
  return *this;
}

std::size_t AggregateTimer::size() const {
  // A dropped id still sits in the map, so it is subtracted: three in the map, one added and one
  // dropped give 3.
  return state_->timers.size() + state_->added.size() - state_->dropped.size();
}

CountdownTimer& AggregateTimer::at(int id) {
  // The queue comes first: an id removed and registered again in one tick must lead to the new
  // countdown, not to the dropped one still in the map.
  for (auto& entry : state_->added)
    if (entry.first == id) return entry.second;
  const auto found = state_->timers.find(id);
  if (found == state_->timers.end() || state_->isDropped(id))
    throw std::out_of_range("No timer " + std::to_string(id));
  return found->second;
}

const CountdownTimer& AggregateTimer::at(int id) const { return const_cast<AggregateTimer*>(this)->at(id); }

void AggregateTimer::registerTimer(int id, double duration) {
  if (contains(id)) throw TimerException("Tried to register duplicate timer");
  CountdownTimer* timer = nullptr;
  if (state_->ticking) {
    state_->added.emplace_back(id, CountdownTimer(duration));
    timer = &state_->added.back().second;
  } else {
    timer = &state_->timers.emplace(id, CountdownTimer(duration)).first->second;
  }
  // A new countdown is left stopped until restart or enable, which is why registerAndStart
  // restarts it.
  timer->reset();
  timer->disable();
}

void AggregateTimer::unregisterTimer(int id) {
  if (!contains(id)) return;
  if (!state_->ticking) {
    state_->timers.erase(id);
    return;
  }
  const auto pending =
      std::find_if(state_->added.begin(), state_->added.end(), [id](const auto& entry) { return entry.first == id; });
  // A countdown registered in this same tick is not part of the walk, so it can go at once.
  if (pending != state_->added.end()) {
    state_->added.erase(pending);
    return;
  }
  // The walk may be standing on this entry, so it is only disabled now and erased by settle.
  state_->timers.at(id).disable();
  state_->dropped.push_back(id);
}

void AggregateTimer::registerTimer(int id, double duration, std::function<void()> callback) {
  // Throws on a duplicate before any callback is set, so the existing countdown keeps its own.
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
  // An unknown id throws midway and leaves the earlier ones disabled.
  for (int id : ids) disable(id);
}

void AggregateTimer::reduceTick(double dt) {
  // A tick inside a tick (a callback ticking its own aggregate) walks the same map: it
  // must not settle under the outer walk.
  if (state_->ticking) {
    for (auto& entry : state_->timers) entry.second.remove(dt);
    return;
  }
  // Ends the tick even when a callback throws; otherwise ticking would stay set and later
  // registrations would never leave the queue.
  struct Walk {
    AggregateTimer& timers;
    ~Walk() {
      timers.state_->ticking = false;
      timers.settle();
    }
  } walk{*this};
  state_->ticking = true;
  // Countdowns registered during the walk are not in the map yet and lose nothing: one of 5.0
  // added in a tick of 0.1 still has 5.0 afterwards.
  for (auto& entry : state_->timers) entry.second.remove(dt);
}

void AggregateTimer::settle() {
  // Removals go first because insert does not replace an existing key: a countdown registered
  // again under a dropped id would otherwise be lost.
  for (int id : state_->dropped) state_->timers.erase(id);
  state_->dropped.clear();
  for (auto& entry : state_->added) state_->timers.insert(std::move(entry));
  state_->added.clear();
}

double AggregateTimer::timeLeft(int id) const { return at(id).value(); }

bool AggregateTimer::contains(int id) const {
  if (state_->timers.count(id) != 0) return !state_->isDropped(id);
  return std::any_of(state_->added.begin(), state_->added.end(), [id](const auto& entry) { return entry.first == id; });
}

int AggregateTimer::timerState(int id) const {
  const CountdownTimer& timer = at(id);
  // Tested first, so a finished countdown gives 2 even while still enabled; 1 means running and 0
  // stopped.
  if (timer.isDone()) return 2;
  return timer.isEnabled() ? 1 : 0;
}

bool AggregateTimer::isRunning(int id) const {
  const CountdownTimer& timer = at(id);
  return timer.isEnabled() && !timer.isDone();
}

bool AggregateTimer::anyRunning(const std::vector<int>& ids) const {
  // Stops at the first running one, so an unknown id throws only if the search reaches it; an
  // empty list gives false.
  for (int id : ids)
    if (isRunning(id)) return true;
  return false;
}

} // namespace Velkor
