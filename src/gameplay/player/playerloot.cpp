/*
 * Sets up the fixed and the ammunition loot categories and lists them in one table; only the
 * ammunition gets the profile.
 */
#include "gameplay/player/playerloot.h"

#include "resources/playerkeys.h"
#include "profile/profile.h"

namespace Velkor {

PlayerLoot::PlayerLoot(Profile* profile)
    : coin(0.5, Keys::COIN, 1.0f, true),
      coinStack(0.1, Keys::COIN_COLLECTION, 1.0f, true),
      nothing(0.75, "", 1.0f, true),
      smallHealth(0.0, Keys::SMALL_HEALTH, 0.35f, true),
      magnusAmmo(0, profile, MAGNUS_MAX_AMMO, MAGNUS_AMMO, Keys::MAGNUS_AMMO, 0.5f),
      flintlockAmmo(4, profile, FLINT_MAX_AMMO, FLINT_AMMO, Keys::FLINTLOCK_AMMO, 0.5f) {}

// The entries point at this object's own members, so a table must not be used after the object is
// gone.
std::vector<Inventory::LootCategory*> PlayerLoot::generateTable() {
  return {&coin, &coinStack, &smallHealth, &nothing, &magnusAmmo, &flintlockAmmo};
}

} // namespace Velkor
