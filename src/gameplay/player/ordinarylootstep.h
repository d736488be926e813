#pragma once

#include "gameplay/player/lootcategory.h"
#include "gameplay/player/lootstep.h"
#include "gameplay/player/weigheddistribution.h"

#include <string>
#include <vector>

namespace Velkor::Inventory {

// Picks among the categories enabled when it was made: heavier groups of equal weight
// are favoured, then one member of the group is taken at random.
class OrdinaryLootStep : public LootStep {
public:
  // Categories are not owned.
  explicit OrdinaryLootStep(const std::vector<LootCategory*>& categories);
  bool pickItem(std::string& item) override;

  // The kept categories cut into groups of equal weight, heaviest first.
  std::vector<std::vector<LootCategory*>> groups() const;

private:
  std::vector<LootCategory*> categories_;
  Distribution::WeighedDistribution distribution_;
};

} // namespace Velkor::Inventory
