#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Velkor {

class CountdownTimer;

// Countdowns under ids chosen by the owner, advanced together. Every id-taking
// operation but registerTimer and contains throws std::out_of_range for an unknown id.
class AggregateTimer {
public:
  AggregateTimer();
  AggregateTimer(const AggregateTimer& other);
  AggregateTimer& operator=(const AggregateTimer& other);
  ~AggregateTimer();

  // Adds a stopped, full countdown; a duplicate id throws TimerException and changes nothing.
  void registerTimer(int id, double duration);
  void registerTimer(int id, double duration, std::function<void()> callback);
  void registerAndStart(int id, double duration, std::function<void()> callback);
  // Forgets the countdown; an unknown id does nothing. Inside a tick the countdown stops at
  // once and goes when the tick ends.
  void unregisterTimer(int id);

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
  std::size_t size() const;

private:
  // The countdowns stay out of this header, which most of the game includes.
  struct State;

  CountdownTimer& at(int id);
  const CountdownTimer& at(int id) const;
  // What callbacks registered or unregistered during the tick, applied when it ends.
  void settle();

  std::unique_ptr<State> state_;
};

} // namespace Velkor
