/*
 * Answers the inventory pages by forwarding to the player, its equip cycle and its profile. The
 * cycle may be null, so each method that uses it has a fallback: toggling does nothing, tracks
 * come back empty and membership is read from the profile.
 */
#include "ui/hud/inventoryplayer.h"

#include "gameplay/player/equipcycle.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"

namespace Velkor::UI {

namespace {
constexpr int CYCLE_SLOTS = 8;
}

Profile* PlayerInInventory::getProfile() const { return player_->getProfile(); }
ItemOwner* PlayerInInventory::itemOwner() { return player_; }
bool PlayerInInventory::hasCompass() const { return player_->hasCompass(); }
bool PlayerInInventory::canWarp() const { return player_->canWarp(); }

void PlayerInInventory::toggleCycle(int slot) {
  if (Equippable::EquipCycle* cycle = player_->getEquipCycle()) cycle->toggleCycle(slot);
}

bool PlayerInInventory::isAddedToCycle(int slot) const {
  if (const Equippable::EquipCycle* cycle = player_->getEquipCycle()) return cycle->isAddedToCycle(slot);
  // The range check guards the profile lookup: slot 7 is looked up, while 8 or -1 gives false
  // without asking.
  return slot >= 0 && slot < CYCLE_SLOTS && player_->getProfile()->inEquipCycle(slot);
}

std::string PlayerInInventory::iconTrackFor(int slot) const {
  const Equippable::EquipCycle* cycle = player_->getEquipCycle();
  return cycle != nullptr ? cycle->iconTrackFor(slot) : std::string();
}

// Returns one track per step of the cycle, in its iteration order.
std::vector<std::string> PlayerInInventory::cycleTracks() const {
  std::vector<std::string> tracks;
  if (const Equippable::EquipCycle* cycle = player_->getEquipCycle())
    for (auto it = cycle->begin(); it != cycle->end(); ++it) tracks.push_back(cycle->iconTrackFor(it.slot()));
  return tracks;
}

} // namespace Velkor::UI
