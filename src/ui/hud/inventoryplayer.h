#pragma once

#include <string>
#include <vector>

namespace Velkor {

class ItemOwner;
class Profile;

namespace UI {

// What the items page reads of the player and the one thing it changes: which secondary
// items are in the equip cycle. Slots are 0 to 7.
class InventoryPlayer {
public:
  virtual ~InventoryPlayer() = default;
  virtual Profile* getProfile() const = 0;
  // The carrier of the healing bottles.
  virtual ItemOwner* itemOwner() = 0;
  virtual bool hasCompass() const = 0;
  virtual bool canWarp() const = 0;
  // Adds an unlocked item to the cycle or takes it out; ignores a slot without one.
  virtual void toggleCycle(int slot) = 0;
  virtual bool isAddedToCycle(int slot) const = 0;
  // Empty for a slot without an item.
  virtual std::string iconTrackFor(int slot) const = 0;
  // The icon tracks of the items in the cycle, in slot order.
  virtual std::vector<std::string> cycleTracks() const = 0;
};

} // namespace UI
} // namespace Velkor
