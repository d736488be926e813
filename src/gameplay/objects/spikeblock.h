#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A block of spikes (behaviour 48). Its hit box is forgiving: three quarters of the block
// while the player can be hurt, the whole block while the player is invincible (when it does
// not hurt). The damage follows the armour level frame by frame, so every hit costs the same.
class SpikeBlock : public NativeEntity {
public:
  static constexpr int ARMOUR_FACTOR = 2;
  static constexpr int TOLL = 4;
  static constexpr float HURTING_SCALE = 0.75f;

  SpikeBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile);

protected:
  void updateEntity(double dt) override;
};

} // namespace Velkor
