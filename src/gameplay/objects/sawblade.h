#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A saw blade (behaviour 74) that the room's guides steer through the scenery. It cannot
// be hurt and whirs while it exists; several blades share one whirring sound.
class SawBlade : public NativeEntity {
public:
  static constexpr int32_t TYPE_GUIDED = 1000;
  static constexpr int DAMAGE = 6;
  static constexpr float BOX_SCALE = 0.75f;

  SawBlade(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
           const std::string& levelFile);

protected:
  void updateEntity(double dt) override;
};

} // namespace Velkor
