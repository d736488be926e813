#pragma once

#include "gameplay/enemies/enemy.h"

namespace Velkor {

// A training target: hangs where it was placed, takes 2000 points and plays "default".
class Dummy : public Enemy {
public:
  static constexpr int HIT_POINTS = 2000;

  Dummy(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events, ItemSpawner* spawner);

  void updateEnemy(Surface* self, Surface* playerSurface, const Point* distance, Vector2* direction,
                   double dt) override;
};

} // namespace Velkor
