#include "ui/hud/inventoryplayer.h"

#include "player/player.h"
#include "profile/profile.h"

namespace Velkor::UI {

namespace {
constexpr int CYCLE_SLOTS = 8;
}

Profile* PlayerInInventory::getProfile() const { return player_->getProfile(); }
ItemOwner* PlayerInInventory::itemOwner() { return player_; }
bool PlayerInInventory::hasCompass() const { return player_->hasCompass(); }
bool PlayerInInventory::canWarp() const { return player_->canWarp(); }

// The player carries no secondary item yet: no slot holds one, so there is nothing to
// toggle and no icon, while the cycle's marks are the profile's.
void PlayerInInventory::toggleCycle(int) {}

bool PlayerInInventory::isAddedToCycle(int slot) const {
  return slot >= 0 && slot < CYCLE_SLOTS && player_->getProfile()->inEquipCycle(slot);
}

std::string PlayerInInventory::iconTrackFor(int) const { return {}; }

std::vector<std::string> PlayerInInventory::cycleTracks() const { return {}; }

} // namespace Velkor::UI
