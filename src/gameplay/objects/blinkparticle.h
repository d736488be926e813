#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A falling particle that blinks (behaviour 65): shown and hidden in turn every 0.05 s for
// the length of its "default" track, whatever track it plays.
class BlinkParticle : public NativeEntity {
public:
  static constexpr int BLINK_TIMER = 1;
  static constexpr int LIFE_TIMER = 2;
  static constexpr double BLINK_SECONDS = 0.05;
  static constexpr int32_t SCRIPT_TYPE = 23;

  BlinkParticle(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                const std::string& levelFile);

protected:
  void updateEntity(double dt) override;

private:
  AggregateTimer life_;
  AggregateTimer blink_;
};

} // namespace Velkor
