#pragma once

#include "gameplay/player/lootstep.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Velkor::Inventory {

// Runs its steps in order; the first that yields an item wins.
class LootGenerator {
public:
  // Steps are not owned.
  LootGenerator(std::initializer_list<LootStep*> steps) : steps_(steps) {}
  // The item's key, empty for nothing.
  std::string pickItem();

private:
  std::vector<LootStep*> steps_;
};

} // namespace Velkor::Inventory
