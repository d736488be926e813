#pragma once

#include "gameplay/enemies/enemy.h"

namespace Velkor {

// A block of spikes that kills the player outright and cannot be destroyed. Every
// TrapTriggered of the room starts it sinking or stops it again.
class SpikeTrap : public Enemy, public SubscribeTo<Event::TrapTriggered> {
public:
  static constexpr float SINK_SPEED = -0.35f;

  SpikeTrap(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events,
            ItemSpawner* spawner);
  ~SpikeTrap() override;

  void updateEnemy(Surface* self, Surface* playerSurface, const Point* distance, Vector2* direction,
                   double dt) override;
  void collidedWithPlayer(Surface* self, Point* distance) override;
  bool canDamageEnemy(const BoundingBox&, bool) override { return false; }
  void handle(const Event::TrapTriggered& event) override;

  bool moving() const { return moving_; }

private:
  bool moving_ = false;
};

} // namespace Velkor
