#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A drop of poison that falls, hurts on touch and bursts as soon as it stops falling.
class PoisonDrop : public NativeEntity {
public:
  PoisonDrop(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile);

protected:
  void updateEntity(double dt) override;
};

} // namespace Velkor
