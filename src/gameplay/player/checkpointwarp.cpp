/*
 * Ties one countdown timer to a compass picture. start and abort switch both together, advance
 * ticks the timer and then draws the compass, and the timer's callback hides the compass before it
 * reports the arrival.
 */
#include "gameplay/player/checkpointwarp.h"

#include "core/aggregatetimer.h"
#include "gameplay/player/compass.h"

#include <utility>

namespace Velkor {

CheckpointWarp::CheckpointWarp(Player* player, GameContext* context, std::function<void()> arrived)
    : timers_(std::make_unique<AggregateTimer>()), compass_(std::make_unique<Compass>(player, context)) {
  timers_->registerTimer(TIMER, SECONDS, [this, arrived = std::move(arrived)] {
    compass_->hide();
    arrived();
  });
}

CheckpointWarp::~CheckpointWarp() = default;

void CheckpointWarp::start() {
  timers_->restart(TIMER);
  compass_->show();
}

void CheckpointWarp::abort() {
  timers_->disable(TIMER);
  compass_->hide();
}

void CheckpointWarp::inBossFight(bool inFight) {
  bossFight_ = inFight;
  // The end of a fight only lifts the refusal; a countdown it cancelled does not resume.
  if (inFight) abort();
}

bool CheckpointWarp::canStart() const { return !bossFight_ && !timers_->isRunning(TIMER); }

bool CheckpointWarp::running() const { return timers_->isRunning(TIMER); }

double CheckpointWarp::timeLeft() const { return timers_->timeLeft(TIMER); }

void CheckpointWarp::advance(double dt, SceneDrawTarget* target) {
  // Ticked before drawing, so a compass hidden by the countdown's end is not drawn in that frame.
  timers_->reduceTick(dt);
  compass_->render(dt, target);
}

} // namespace Velkor
