/*
 * Tries the steps in turn and ends with a fresh empty string, since a failed step may have written
 * a key into item.
 */
#include "gameplay/player/lootgenerator.h"

namespace Velkor::Inventory {

std::string LootGenerator::pickItem() {
  std::string item;
  for (LootStep* step : steps_)
    if (step->pickItem(item)) return item;
  return {};
}

} // namespace Velkor::Inventory
