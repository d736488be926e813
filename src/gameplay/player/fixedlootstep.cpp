/*
 * A loot step that offers one item by a random draw.
 */
#include "gameplay/player/fixedlootstep.h"

#include "profile/chancerandomizer.h"

namespace Velkor::Inventory {

namespace {
const Distribution::ChanceRandomizer random;
} // namespace

// A missed draw keeps an item already passed in, and still returns true for it.
bool FixedLootStep::pickItem(std::string& item) {
  if (random.next() < chance_) item = item_;
  return !item.empty();
}

} // namespace Velkor::Inventory
