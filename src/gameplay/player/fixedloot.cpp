/*
 * A loot category whose weight and chance stay as constructed; each shouldSpawn call makes a fresh
 * draw, whether enabled or not.
 */
#include "gameplay/player/fixedloot.h"

#include "profile/chancerandomizer.h"

namespace Velkor::Inventory {

namespace {
const Distribution::ChanceRandomizer random;
} // namespace

FixedLoot::FixedLoot(double weight, const std::string& key, float chance, bool enabled)
    : weight_(weight), key_(key), enabled_(enabled), chance_(chance) {}

bool FixedLoot::shouldSpawn() const { return random.next() < chance_; }

} // namespace Velkor::Inventory
