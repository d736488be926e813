#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A solid belt (behaviour 63) that carries the player standing on or just above it to the
// left, by giving its body a carried velocity each frame.
class Conveyor : public NativeEntity {
public:
  static constexpr float CARRY_SPEED = -0.25f;
  // The zone that carries: the belt 1.2 times as wide, raised by 0.1.
  static constexpr float ZONE_WIDTH = 1.2f;
  static constexpr float ZONE_RISE = 0.1f;

  Conveyor(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
           const std::string& levelFile);

protected:
  void updateEntity(double dt) override;
};

} // namespace Velkor
