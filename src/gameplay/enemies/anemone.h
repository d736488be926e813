#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// An underwater creature rooted on the ground: it sways, hurts on touch and bursts into a water
// splash when killed.
class Anemone : public NativeEntity {
public:
  Anemone(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
          const std::string& levelFile);

protected:
  void updateEntity(double dt) override;
  void onDeath() override;

private:
  AggregateTimer anemoneTimers_;
};

} // namespace Velkor
