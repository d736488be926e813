/*
 * Rolls for one set item; a miss leaves the caller's earlier pick, which still counts as success.
 */
#include "player/fixedlootstep.h"

#include "player/chancerandomizer.h"

namespace Velkor::Inventory {

namespace {
const Distribution::ChanceRandomizer random;
} // namespace

bool FixedLootStep::pickItem(std::string& item) {
  if (random.next() < chance_) item = item_;
  return !item.empty();
}

} // namespace Velkor::Inventory
