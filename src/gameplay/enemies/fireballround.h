#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/shot.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A fireball fired in a straight line: a launch sound, "appear", then "burn". It ends when a
// wall stops it (unless "survive_collision"), when the shield blocks it or after "life_time".
class FireballRound : public Shot {
public:
  FireballRound(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                const std::string& levelFile);

protected:
  void updateEntity(double dt) override;
  void onAttackBlocked() override;

private:
  Storyboard sequence_;
  AggregateTimer fireballTimers_;
  bool surviveCollision_ = false;
  // The velocity component watched for a stop: vx when set, else vy.
  bool horizontal_ = false;
  bool muteSound_ = false;
  double lifeTime_ = 5.0;
};

} // namespace Velkor
