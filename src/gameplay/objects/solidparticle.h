#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A particle thrown with a velocity (behaviour 46): it falls or floats, plays its track and
// is gone after its lifetime, by default the length of its "default" track. With
// "impact_stop" it vanishes on touching a dynamic stopper.
class SolidParticle : public NativeEntity {
public:
  static constexpr int LIFE_TIMER = 1;
  static constexpr int32_t DYNAMIC_STOPPER = 22;

  SolidParticle(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                const std::string& levelFile);

  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;

protected:
  void updateEntity(double dt) override;

private:
  AggregateTimer life_;
  bool impactStop_ = false;
};

} // namespace Velkor
