#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A stationary turret that spits fireballs every 1.5 s while the player is within 22 cells
// horizontally and 15 vertically. The sword does not reach it and it does not hurt by touch.
// Its kinds say where the fireballs start and where they fly.
class ShootBlock : public NativeEntity {
public:
  static constexpr double FIRING_PERIOD = 1.5;
  static constexpr float RANGE_X = 22.0f;
  static constexpr float RANGE_Y = 15.0f;
  static constexpr float FIREBALL_DEPTH = 0.1f;

  ShootBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile);

  // One fireball at grid position (x, y) flying at (vx, vy).
  void spawnFireball(float x, float y, float vx, float vy);
  virtual void spawnProjectile() = 0;

protected:
  void updateEntity(double dt) override;
  // The two pairs the kinds fire, from the turret's position at the moment of the shot.
  void fireHorizontalPair();
  void fireVerticalPair();

private:
  void fireWhenInRange();

  AggregateTimer shootTimers_;
  // Seconds before the firing rhythm starts.
  double offset_ = 0.0;
};

} // namespace Velkor
