#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// The water line (behaviour 30): a body crossing it faster than 1.5 throws a splash and
// its sound, at most one per 0.2 s.
class WaterSurface : public NativeEntity {
public:
  static constexpr int32_t SCRIPT_TYPE = 17;
  static constexpr float SPLASH_SPEED = 1.5f;
  static constexpr double COOLDOWN = 0.2;
  static constexpr int SPLASH_TIMER = 1;
  static constexpr const char* SPLASH = "RESOURCES\\ENEMIES\\DJUNGLE\\SPLASH_32X48";

  WaterSurface(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
               const std::string& levelFile);

  void onCollide(PhysicalProperties* own, PhysicalProperties* other) override;
  bool coolingDown() const { return splashTimer_.isRunning(SPLASH_TIMER); }

protected:
  void updateEntity(double dt) override;

private:
  void splash(const PhysicalProperties* other);

  AggregateTimer splashTimer_;
};

} // namespace Velkor
