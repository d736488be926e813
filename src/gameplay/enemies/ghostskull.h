#pragma once

#include "gameplay/enemies/enemy.h"

#include <string>
#include <vector>

namespace Velkor {

// A flying skull: picks the player's side in its first controllable frame, then drifts that
// way in a wave through walls and platforms. Its kills count toward three achievements.
class GhostSkull : public Enemy {
public:
  static constexpr int HIT_POINTS = 2;
  // Ghost skulls killed in the profile so far.
  static const std::string KILL_COUNT;

  GhostSkull(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events,
             ItemSpawner* spawner);

  void updateEnemy(Surface* self, Surface* playerSurface, const Point* distance, Vector2* direction,
                   double dt) override;
  void killed() override;

  // The three flight steps: flying left, flying right, and undecided (stop and choose a side).
  void moveLeft(Surface* self);
  void moveRight(Surface* self);
  void idle(Surface* self, const Point* direction);

  // The achievements a kill count reaches; each kill past a threshold reports it again.
  static std::vector<std::string> AchievementsFor(int kills);

  int flightState() const { return flightState_; }

private:
  float verticalSpeed() const;

  int32_t flightState_ = 0;
  double flightTime_ = 0.0;
  PlayerPresence* skullPlayer_;
  bool counted_ = false;
  float speedX_ = 0.35f;
  float waveAmplitude_ = 1.0f;
  float waveFrequency_ = 4.0f;
};

} // namespace Velkor
