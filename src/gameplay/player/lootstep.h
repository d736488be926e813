#pragma once

#include <string>

namespace Velkor::Inventory {

// One way of picking an item; true when it yields one (item then holds its key).
class LootStep {
public:
  virtual ~LootStep() = default;
  virtual bool pickItem(std::string& item) = 0;
};

} // namespace Velkor::Inventory
