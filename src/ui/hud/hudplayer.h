#pragma once

#include "gameplay/player/playerinfo.h"

#include <string>

namespace Velkor {

class ItemOwner;

namespace UI {

// What the HUD shows of the player's health, ammunition, gold and heal cooldown.
using HudStatus = HudInfo;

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
