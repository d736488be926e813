#pragma once

#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace Velkor {

// A countdown advanced by hand. A new one stands at 0 and is enabled, so its first
// positive step completes it unless it is reset or restarted first.
class CountdownTimer {
public:
  explicit CountdownTimer(double duration);

  void onDone(std::function<void()> callback);
  // The tick: completes (once) when the remaining time goes below 0; exactly 0 is not done.
  void remove(double dt);
  void restart();
  void restart(double duration);
  // Like restart, but keeps the enabled flag.
  void reset();
  void reset(double duration);
  void enable();
  void disable();

  bool isEnabled() const { return enabled_; }
  bool isDone() const { return done_; }
  double value() const { return remaining_; }

private:
  std::function<void()> callback_ = [] {};
  double duration_;
  double remaining_ = 0.0;
  bool enabled_ = true;
  bool done_ = false;
};

// An elapsed-time clock that can also fire scheduled entries, at most one per add().
class Timer {
public:
  using Entry = std::pair<double, std::function<void()>>;

  void add(double dt);
  // Refills the pending entries from the schedule and sets the clock back to 0.
  void reset();
  double value() const { return elapsed_; }

private:
  struct LaterFirst {
    bool operator()(const Entry& a, const Entry& b) const { return a.first > b.first; }
  };

  double elapsed_ = 0.0;
  std::priority_queue<Entry, std::vector<Entry>, LaterFirst> pending_;
  std::vector<Entry> schedule_;
};

} // namespace Velkor
