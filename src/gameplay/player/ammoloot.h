#pragma once

#include "gameplay/player/lootcategory.h"

#include <string>

namespace Velkor {
class Profile;
}

namespace Velkor::Inventory {

// Ammunition of a secondary item: it drops only while the item is unlocked.
class AmmoLoot : public LootCategory {
public:
  AmmoLoot(int item, Profile* profile, const std::string& maxAmmoKey, const std::string& ammoKey,
           const std::string& key, float chance);

  std::string key() const override { return key_; }
  double calculateWeight() const override { return 0.0; }
  bool enabled() const override;
  bool shouldSpawn() const override;

private:
  int item_;
  Profile* profile_;
  std::string maxAmmoKey_;
  std::string ammoKey_;
  std::string key_;
  float chance_;
};

} // namespace Velkor::Inventory
