#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A solid block of slime (behaviour 71) that costs one point of damage on contact.
class BlockingSlime : public NativeEntity {
public:
  static constexpr float DAMAGE = 1.0f;

  BlockingSlime(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                const std::string& levelFile);
};

} // namespace Velkor
