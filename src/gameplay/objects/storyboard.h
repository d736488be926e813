#pragma once

#include "core/aggregatetimer.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace Velkor {

class Surface;

// A short sequence played on one surface: set tracks, wait for a track or a time, run
// code, or hold while a condition holds. Builders chain; the owner calls tick once a
// frame. To start over, assign a freshly built storyboard over the old one.
class Storyboard {
public:
  struct FrameHandler {
    // An action step's code: true keeps the step, false ends it.
    std::function<bool()> action;
    // A wait step's countdown in `timers`; 0 for action steps.
    int timerId = 0;
    bool isWait = false;
  };

  explicit Storyboard(Surface* surface);
  Storyboard(const Storyboard& other);
  // An action may assign a new storyboard over the one running it: the new one is
  // left untouched by the rest of that tick.
  Storyboard& operator=(const Storyboard& other);

  Storyboard& then(std::function<void()> fn);
  // Sets the track, restarting it only when it is not the current one.
  Storyboard& track(const std::string& name);
  // The track, then a wait of its length (read now).
  Storyboard& play(const std::string& name);
  // The track, then a wait of its length less one frame. A track the sheet lacks is
  // logged as an error and waits nothing.
  Storyboard& playSkipLast(const std::string& name);
  // The track played backwards, then a wait of its length.
  Storyboard& playReverse(const std::string& name);
  Storyboard& waitFor(double seconds);
  // Stays while the predicate answers true.
  Storyboard& While(std::function<bool()> predicate);

  void tick(double dt);
  bool idle() const { return steps_.empty(); }
  // The countdowns held: those of the waits not yet ended.
  std::size_t countdowns() const { return timers_.size(); }

private:
  Storyboard& action(std::function<bool()> fn);
  Storyboard& setTrack(const std::string& name, bool reverse);
  double trackLength(const std::string& name) const;

  int nextTimerId_ = 0;
  AggregateTimer timers_;
  std::deque<FrameHandler> steps_;
  Surface* surface_;
  // Counts assignments over this storyboard; never copied.
  unsigned replaced_ = 0;
};

} // namespace Velkor
