#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class ItemOwner;
class Player;
struct GameContext;

namespace Equippable {
class SecondaryItem;
class SmallShield;
} // namespace Equippable

// The item scripts of slots 2 to 4.
inline const std::string ITEM_SKELETON_WAND = "scripts/equippable/skeleton-wand.lua";
inline const std::string ITEM_MAGNET = "scripts/equippable/magnet.lua";
inline const std::string ITEM_FLINTLOCK = "scripts/equippable/flintlock.lua";

struct SecondaryItemContainerImpl;

// Builds and owns the shield and the five secondary items, in slot order: gauntlet,
// lantern, skeleton wand, magnet, flintlock. A missing sheet (std::out_of_range) leaves
// nothing behind.
class SecondaryItemContainer {
public:
  static constexpr int ITEM_COUNT = 5;

  // The player's: the scripted items get the player and its profile.
  SecondaryItemContainer(Player* player, GameContext* context);
  // A still carrier's (the save-slot screen): the scripts get no player.
  SecondaryItemContainer(ItemOwner* owner, GameContext* context);
  ~SecondaryItemContainer();
  SecondaryItemContainer(const SecondaryItemContainer&) = delete;
  SecondaryItemContainer& operator=(const SecondaryItemContainer&) = delete;

  std::vector<Equippable::SecondaryItem*> items() const;
  Equippable::SmallShield* shield() const;

private:
  std::unique_ptr<SecondaryItemContainerImpl> impl_;
};

} // namespace Velkor
