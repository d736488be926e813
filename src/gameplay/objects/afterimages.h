#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A fading copy left behind by something fast (behaviour 60), such as the upgraded arrow:
// it plays its track once and is gone. Its box has no size, so it touches nothing; given
// both "vx" and "vy" it drifts and faces as the player does.
class AfterImages : public NativeEntity {
public:
  static constexpr int LIFE_TIMER = 1;

  AfterImages(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
              const std::string& levelFile);

protected:
  void updateEntity(double dt) override;

private:
  AggregateTimer life_;
};

} // namespace Velkor
