#pragma once

#include "gameplay/player/lootcategory.h"

#include <string>

namespace Velkor::Inventory {

// A category with a fixed weight and chance that is switched on and off by hand.
class FixedLoot : public LootCategory {
public:
  FixedLoot(double weight, const std::string& key, float chance, bool enabled);

  std::string key() const override { return key_; }
  double calculateWeight() const override { return weight_; }
  bool enabled() const override { return enabled_; }
  bool shouldSpawn() const override;
  void enable() { enabled_ = true; }
  void disable() { enabled_ = false; }

private:
  double weight_;
  std::string key_;
  bool enabled_;
  float chance_;
};

} // namespace Velkor::Inventory
