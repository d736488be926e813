#pragma once

#include "app/timer.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace Velkor {

// Countdowns under ids chosen by the owner, advanced together. Every id-taking
// operation but registerTimer and contains throws std::out_of_range for an unknown id.
class AggregateTimer {
public:
  // Adds a stopped, full countdown; a duplicate id throws TimerException and changes nothing.
  void registerTimer(int id, double duration);
  void registerTimer(int id, double duration, std::function<void()> callback);
  void registerAndStart(int id, double duration, std::function<void()> callback);

  void onDone(int id, std::function<void()> callback);
  void restart(int id);
  void restart(int id, double duration);
  void enable(int id);
  void disable(int id);
  void disable(const std::vector<int>& ids);

  // Callbacks may restart, reset, enable or disable any countdown here and may
  // register new ones; a countdown registered during the tick is first ticked by the next.
  void reduceTick(double dt);

  double timeLeft(int id) const;
  bool contains(int id) const;
  // 2 done, 1 running, 0 stopped.
  int timerState(int id) const;
  bool isRunning(int id) const;
  bool anyRunning(const std::vector<int>& ids) const;

private:
  std::unordered_map<int, CountdownTimer> timers_;
};

} // namespace Velkor
