#include "gameplay/objects/storyboard.h"

#include "core/logger.h"
#include "render/animation.h"
#include "render/surface.h"

#include <utility>

namespace Velkor {

Storyboard::Storyboard(Surface* surface) : surface_(surface) {}

Storyboard::Storyboard(const Storyboard& other)
    : nextTimerId_(other.nextTimerId_), timers_(other.timers_), steps_(other.steps_), surface_(other.surface_) {}

Storyboard& Storyboard::operator=(const Storyboard& other) {
  if (this == &other) return *this;
  nextTimerId_ = other.nextTimerId_;
  timers_ = other.timers_;
  steps_ = other.steps_;
  surface_ = other.surface_;
  ++replaced_;
  return *this;
}

Storyboard& Storyboard::action(std::function<bool()> fn) {
  steps_.push_back(FrameHandler{std::move(fn), 0, false});
  return *this;
}

Storyboard& Storyboard::then(std::function<void()> fn) {
  return action([fn = std::move(fn)] {
    fn();
    return false;
  });
}

Storyboard& Storyboard::setTrack(const std::string& name, bool reverse) {
  // Captures the surface, never this: a copied storyboard drives the same surface.
  Surface* surface = surface_;
  return action([surface, name, reverse] {
    // A picture without tracks has nothing to switch.
    if (surface->animation) surface->animation->setTrack(name, false, true, reverse);
    return false;
  });
}

Storyboard& Storyboard::track(const std::string& name) { return setTrack(name, false); }

double Storyboard::trackLength(const std::string& name) const {
  return surface_->animation ? surface_->animation->trackLength(name) : 0.0;
}

Storyboard& Storyboard::play(const std::string& name) {
  const double length = trackLength(name);
  return track(name).waitFor(length);
}

Storyboard& Storyboard::playSkipLast(const std::string& name) {
  if (surface_->animation && !surface_->animation->containsTrack(name)) {
    // A sheet without the track is the pack's fault: the sequence goes on at once.
    Log::Write(Log::error, "Resource " + surface_->resourceName + " has no track '" + name + "' to play");
    return track(name).waitFor(0.0);
  }
  const double length = trackLength(name);
  const int frames = surface_->animation ? surface_->animation->frameCount(name) : 1;
  return track(name).waitFor(length - length / frames);
}

Storyboard& Storyboard::playReverse(const std::string& name) {
  const double length = trackLength(name);
  return setTrack(name, true).waitFor(length);
}

Storyboard& Storyboard::waitFor(double seconds) {
  const int id = nextTimerId_++;
  timers_.registerTimer(id, seconds);
  steps_.push_back(FrameHandler{nullptr, id, true});
  return *this;
}

Storyboard& Storyboard::While(std::function<bool()> predicate) { return action(std::move(predicate)); }

void Storyboard::tick(double dt) {
  if (steps_.empty()) {
    timers_.reduceTick(dt);
    return;
  }
  const unsigned generation = replaced_;
  if (!steps_.front().isWait) {
    // A copy runs: the action may replace this storyboard, and the step with it.
    const std::function<bool()> fn = steps_.front().action;
    const bool stays = fn();
    if (replaced_ != generation) return;
    if (!stays) steps_.pop_front();
    timers_.reduceTick(dt);
    return;
  }
  const int id = steps_.front().timerId;
  if (!timers_.isRunning(id)) timers_.restart(id);
  timers_.reduceTick(dt);
  if (timers_.timerState(id) != 2) return;
  // Owners append to one storyboard on every state entry: a finished wait's countdown
  // would otherwise stay, and be walked, for the owner's life.
  timers_.unregisterTimer(id);
  steps_.pop_front();
  if (!steps_.empty() && !steps_.front().isWait) {
    // The action after a wait runs in the tick the wait ends, once, whatever it answers.
    std::function<bool()> fn = std::move(steps_.front().action);
    steps_.pop_front();
    fn();
  }
}

} // namespace Velkor
