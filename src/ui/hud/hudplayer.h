#pragma once

#include <cstdint>
#include <string>

namespace Velkor {

class ItemOwner;

namespace UI {

// What the HUD shows of the player's health, ammunition, gold and heal cooldown.
struct HudStatus {
  int32_t maxHitPoints = 0;
  int32_t hitPoints = 0;
  int32_t tempHitPoints = 0;
  bool hasAmmo = false;
  int32_t ammoCount = 0;
  uint32_t gold = 0;
  // 0 when the heal cooldown has just started, 1 when it is over.
  float healProgress = 1.0f;
};

// What the HUD reads of the player.
class HudPlayer {
public:
  virtual ~HudPlayer() = default;
  virtual HudStatus hudStatus() = 0;
  // The icon tracks of the item on the secondary and on the block button; empty for none.
  virtual std::string currentHudItemTrack() const = 0;
  virtual std::string specialHudItemTrack() const = 0;
  // The carrier of the healing bottles.
  virtual ItemOwner* itemOwner() = 0;
};

} // namespace UI
} // namespace Velkor
