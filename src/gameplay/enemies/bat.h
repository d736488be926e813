#pragma once

#include "core/aggregatetimer.h"
#include "core/eventaggregator.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemyevents.h"

namespace Velkor {

// A bat that drifts to and fro in a wave until it or a bat near it is hurt, then hunts the
// player through walls, darting off for a moment whenever it reaches the player. Hurt bats
// alert the others with Event::BatSignal.
class Bat1 : public Enemy, private SubscribeTo<Event::BatSignal> {
public:
  static constexpr int32_t IDLING = 0;
  static constexpr int32_t CHASING = 1;
  static constexpr int32_t BACKING_OFF = 2;

  Bat1(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events, ItemSpawner* spawner);
  ~Bat1() override;

  void updateEnemy(Surface* self, Surface* playerSurface, const Point* distance, Vector2* direction,
                   double dt) override;
  using Enemy::handle;
  // The alarm: a signal within hearing sets the bat chasing.
  void handle(const Event::BatSignal& signal) override;

  void updateIdlingState(Surface* self, double dt);
  void updateChaseState(Surface* self, const Point* distance, Vector2* direction, double dt);
  void updateBackOff(Surface* self, double dt, Vector2* direction);
  void sendBatSignal() const;
  void tryToSwitchToChaseMode();
  bool withinHearingDistanceFrom(Point p) const;
  float squaredDistanceFrom(float x, float y) const;

  int32_t batMode() const { return batMode_; }
  const Vector2& backOff() const { return backOff_; }

private:
  int32_t batMode_ = IDLING;
  float stuckSpeed_ = 0.00001f;
  Surface* batSurface_;
  int32_t idleDirection_ = 1;
  double idleTime_ = 0.0;
  EventAggregator* batEvents_;
  AggregateTimer batTimers_;
  Vector2 backOff_;
};

} // namespace Velkor
