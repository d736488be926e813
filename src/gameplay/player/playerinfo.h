#pragma once

#include <cstdint>
#include <string>

namespace Velkor {

// What the HUD shows of the player.
struct HudInfo {
  int32_t maxHitPoints = 0;
  int32_t hitPoints = 0;
  int32_t tempHitPoints = 0;
  bool hasAmmo = false;
  int32_t ammoCount = 0;
  uint32_t gold = 0;
  // 0 when the heal cooldown has just started, 1 when it is over.
  float healProgress = 1.0f;
};

// A charm's texts as the player script describes it.
struct Charm {
  std::string title;
  std::string description;
};

} // namespace Velkor
