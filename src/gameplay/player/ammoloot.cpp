/*
 * Decides whether ammunition for one secondary item may drop, and rolls the chance for each drop.
 */
#include "gameplay/player/ammoloot.h"

#include "profile/chancerandomizer.h"
#include "profile/profile.h"

namespace Velkor::Inventory {

namespace {
// One generator serves all AmmoLoot objects.
const Distribution::ChanceRandomizer random;
} // namespace

AmmoLoot::AmmoLoot(int item, Profile* profile, const std::string& maxAmmoKey, const std::string& ammoKey,
                   const std::string& key, float chance)
    : item_(item), profile_(profile), maxAmmoKey_(maxAmmoKey), ammoKey_(ammoKey), key_(key), chance_(chance) {}

// Without a profile the item counts as locked.
bool AmmoLoot::enabled() const { return profile_ != nullptr && profile_->secondaryUnlocked(item_); }

bool AmmoLoot::shouldSpawn() const { return random.next() < chance_; }

} // namespace Velkor::Inventory
