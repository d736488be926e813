#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// An invisible zone (behaviour 47) that hurts the player inside it, or, with "collide",
// a solid block that hurts on every contact. Without "damage" it takes the armour level at
// construction into account so that every landed hit costs the same.
class DamageBlock : public NativeEntity {
public:
  static constexpr int ARMOUR_FACTOR = 2;
  static constexpr int TOLL = 3;

  DamageBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
              const std::string& levelFile);
};

} // namespace Velkor
