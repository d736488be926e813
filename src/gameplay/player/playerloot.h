#pragma once

#include "gameplay/player/ammoloot.h"
#include "gameplay/player/fixedloot.h"

#include <vector>

namespace Velkor {

class Profile;
namespace Inventory {
class LootCategory;
}

// The ordinary minor-loot categories, known to the player as Player::Loot.
class PlayerLoot {
public:
  explicit PlayerLoot(Profile* profile);
  // Coin, coin stack, small health, nothing, then the two kinds of ammunition.
  std::vector<Inventory::LootCategory*> generateTable();

  Inventory::FixedLoot coin;
  Inventory::FixedLoot coinStack;
  Inventory::FixedLoot nothing;
  Inventory::FixedLoot smallHealth;
  Inventory::AmmoLoot magnusAmmo;
  Inventory::AmmoLoot flintlockAmmo;
};

} // namespace Velkor
