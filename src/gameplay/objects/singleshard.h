#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// One piece of something shattered (behaviour 66): it shows one frame track and falls until
// the room goes.
class SingleShard : public NativeEntity {
public:
  SingleShard(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
              const std::string& levelFile);
};

} // namespace Velkor
