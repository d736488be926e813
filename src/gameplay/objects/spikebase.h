#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// The anchor of a spiked chain (behaviour 54): as it is built it places length - 1 links
// and the ball, which then swing on their own.
class SpikeBase : public NativeEntity {
public:
  static const std::string CHAIN_LINK;
  static const std::string SPIKE_BALL;
  static constexpr int LENGTH = 5;
  static constexpr int DAMAGE = 1;
  static constexpr float DEPTH = 0.0005f;

  SpikeBase(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
            const std::string& levelFile);
};

} // namespace Velkor
