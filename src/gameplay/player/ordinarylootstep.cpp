/*
 * Draws an item in three stages: a group by weight, a random member of it, then that member's own
 * chance. The constructor filters and sorts the categories, and groups depends on that order
 * because it compares neighbours only.
 */
#include "gameplay/player/ordinarylootstep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Velkor::Inventory {

namespace {
// Weights closer than this fall into one group.
constexpr double SAME_WEIGHT = 0.001;
} // namespace

OrdinaryLootStep::OrdinaryLootStep(const std::vector<LootCategory*>& categories) {
  for (LootCategory* category : categories)
    if (category->enabled()) categories_.push_back(category);
  std::sort(categories_.begin(), categories_.end(), [](const LootCategory* a, const LootCategory* b) {
    return a->calculateWeight() > b->calculateWeight();
  });
}

std::vector<std::vector<LootCategory*>> OrdinaryLootStep::groups() const {
  std::vector<std::vector<LootCategory*>> groups;
  for (size_t i = 0; i < categories_.size(); ++i) {
    // The comparison is with the previous category, not the group's first, so close weights chain:
    // 0.3016, 0.3008 and 0.3000 share a group though the ends differ by 0.0016.
    const bool joins = i > 0 && std::fabs(categories_[i]->calculateWeight() - categories_[i - 1]->calculateWeight()) <
                                    SAME_WEIGHT;
    if (!joins) groups.emplace_back();
    groups.back().push_back(categories_[i]);
  }
  return groups;
}

bool OrdinaryLootStep::pickItem(std::string& item) {
  if (categories_.empty()) return false;
  const auto grouped = groups();
  const int n = static_cast<int>(grouped.size());
  // n is at least 1 here, and the clamp keeps the index on an existing group.
  const auto& group = grouped[std::clamp(distribution_.weighedIndex(0, n - 1, 2), 0, n - 1)];
  LootCategory* member = group[std::rand() % group.size()];
  item = member->key();
  return !item.empty() && member->shouldSpawn();
}

} // namespace Velkor::Inventory
