#pragma once

#include <string>

namespace Velkor::Inventory {

// One kind of minor loot: its item, how heavily it weighs in a roll, whether it takes
// part at all, and its own chance once picked. Categories are destroyed as their own class.
class LootCategory {
public:
  virtual std::string key() const = 0;
  virtual double calculateWeight() const = 0;
  virtual bool enabled() const = 0;
  // A fresh roll of the category's chance.
  virtual bool shouldSpawn() const = 0;

protected:
  ~LootCategory() = default;
};

} // namespace Velkor::Inventory
