/*
 * Lets the screens read and drive the game's player through small interfaces, nearly every call
 * going straight to the player. The equip cycle is the exception: the player may have none, so
 * each cycle call fetches it anew and has its own answer for null. The adapter borrows the player
 * and keeps no copy of its state, so it must not be used after the player is gone.
 */
#include "ui/playeradapter.h"

#include "gameplay/player/equipcycle.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"

namespace Velkor::UI {

namespace {
// Bounds the slots that may be looked up in the profile when there is no equip cycle.
constexpr int CYCLE_SLOTS = 8;
}

std::unique_ptr<PlayerAdapter> PlayerAdapter::Of(ScriptedPlayer* player) {
  // A cast of null gives null too, so a missing player and a player of another kind both end up
  // without an adapter.
  auto* game = dynamic_cast<Player*>(player);
  return game != nullptr ? std::make_unique<PlayerAdapter>(game) : nullptr;
}

Profile* PlayerAdapter::getProfile() const { return player_->getProfile(); }
ItemOwner* PlayerAdapter::itemOwner() { return player_; }

std::string PlayerAdapter::currentlyIn() const { return player_->currentlyIn(); }
float PlayerAdapter::levelTraversalInX() const { return player_->levelTraversalInX(); }
float PlayerAdapter::levelTraversalInY() const { return player_->levelTraversalInY(); }
Point PlayerAdapter::screenCoords() const { return player_->screenCoords(); }

bool PlayerAdapter::hasCompass() const { return player_->hasCompass(); }
bool PlayerAdapter::canWarp() const { return player_->canWarp(); }

void PlayerAdapter::toggleCycle(int slot) {
  // Without a cycle the toggle is dropped; nothing is written to the profile instead.
  if (Equippable::EquipCycle* cycle = player_->getEquipCycle()) cycle->toggleCycle(slot);
}

bool PlayerAdapter::isAddedToCycle(int slot) const {
  if (const Equippable::EquipCycle* cycle = player_->getEquipCycle()) return cycle->isAddedToCycle(slot);
  // With no cycle the profile answers. The range test comes first so that only slots 0 to 7 reach
  // it: slot 8 or -1 is simply not in the cycle.
  return slot >= 0 && slot < CYCLE_SLOTS && player_->getProfile()->inEquipCycle(slot);
}

std::string PlayerAdapter::iconTrackFor(int slot) const {
  const Equippable::EquipCycle* cycle = player_->getEquipCycle();
  return cycle != nullptr ? cycle->iconTrackFor(slot) : std::string();
}

std::vector<std::string> PlayerAdapter::cycleTracks() const {
  std::vector<std::string> tracks;
  // Tracks come in the cycle's own iteration order; without a cycle the list is empty.
  if (const Equippable::EquipCycle* cycle = player_->getEquipCycle())
    for (auto it = cycle->begin(); it != cycle->end(); ++it) tracks.push_back(cycle->iconTrackFor(it.slot()));
  return tracks;
}

CharmTexts PlayerAdapter::charmMeta(CharmType type, int index) const { return player_->charmMeta(type, index); }

HudStatus PlayerAdapter::hudStatus() { return player_->getHudInfo(); }

std::string PlayerAdapter::currentHudItemTrack() const { return player_->currentHudItemTrack(); }
std::string PlayerAdapter::specialHudItemTrack() const { return player_->specialHudItemTrack(); }

PlayerStats PlayerAdapter::stats() const { return player_->stats(); }
void PlayerAdapter::fsmInput(const std::string& name) { player_->fsmInput(name, nullptr); }

} // namespace Velkor::UI
