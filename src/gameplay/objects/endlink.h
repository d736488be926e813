#pragma once

#include "gameplay/objects/chainlink.h"

namespace Velkor {

// The spiked ball at the end of a chain (behaviour 56): it swings like a link and hurts
// the player near its core; the sword only rings on it.
class EndLink : public ChainLink {
public:
  static constexpr int DAMAGE = 3;
  static constexpr float CORE = 0.5f;

  EndLink(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
          const std::string& levelFile);
};

} // namespace Velkor
