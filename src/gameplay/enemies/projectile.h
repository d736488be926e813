#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/shot.h"

namespace Velkor {

// The general enemy shot: straight through walls at its level velocity, an optional intro
// ("spawn") before it flies ("default"), a short "block" when the shield stops it, and gone
// after "timeout" seconds of flight. Its surface must be animated.
class Projectile : public Shot {
public:
  Projectile(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile);

  bool blocked() const { return blocked_; }

protected:
  void updateEntity(double dt) override;
  void onAttackBlocked() override;

private:
  AggregateTimer projectileTimers_;
  bool blocked_ = false;
  double timeout_ = 10.0;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
};

} // namespace Velkor
