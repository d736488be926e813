#pragma once

#include "gameplay/player/lootstep.h"

#include <string>

namespace Velkor::Inventory {

// One item at a fixed chance.
class FixedLootStep : public LootStep {
public:
  FixedLootStep(std::string item, float chance) : item_(std::move(item)), chance_(chance) {}
  bool pickItem(std::string& item) override;

private:
  std::string item_;
  float chance_;
};

} // namespace Velkor::Inventory
