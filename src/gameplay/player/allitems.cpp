/*
 * Builds a carrier's shield and secondary items behind a private struct. Both constructors run the
 * same build template, and the static type of the carrier picks the item constructors it calls.
 * The container owns everything it builds, so the raw pointers from items() and shield() are valid
 * only as long as it lives.
 */
#include "gameplay/player/allitems.h"

#include "gameplay/player/gauntlet.h"
#include "gameplay/player/lantern.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "gameplay/player/scriptedequippable.h"
#include "gameplay/player/smallshield.h"

namespace Velkor {

struct SecondaryItemContainerImpl {
  std::unique_ptr<Equippable::SmallShield> shield;
  std::vector<std::unique_ptr<Equippable::SecondaryItem>> items;

  // The shield goes first, then the items in slot order.
  ~SecondaryItemContainerImpl() {
    // Left to itself the struct would destroy the items before the shield, since members go in
    // reverse order of declaration, and a vector does not promise an order for its elements.
    shield.reset();
    for (auto& item : items) item.reset();
  }

  // Carrier is Player* or ItemOwner*: it decides whether the scripts get a player.
  template <typename Carrier>
  void build(Carrier* carrier, GameContext* context) {
    shield = std::make_unique<Equippable::SmallShield>(carrier, context);
    // The order of insertion is the slot number: the gauntlet is 0, the lantern 1, and the
    // scripted items follow as 2 to 4. Inserting an item earlier renumbers those behind it.
    items.push_back(std::make_unique<Equippable::Gauntlet>(carrier, context));
    items.push_back(std::make_unique<Equippable::Lantern>(carrier, context));
    const std::pair<const std::string&, const std::string&> scripted[] = {
        {Keys::SKELETON_WAND, ITEM_SKELETON_WAND}, {Keys::MAGNET, ITEM_MAGNET}, {Keys::FLINTLOCK, ITEM_FLINTLOCK}};
    for (const auto& [resource, script] : scripted)
      items.push_back(std::make_unique<Equippable::ScriptedEquippable>(carrier, context, resource, script));
  }
};

SecondaryItemContainer::SecondaryItemContainer(Player* player, GameContext* context)
    : impl_(std::make_unique<SecondaryItemContainerImpl>()) {
  impl_->build(player, context);
}

SecondaryItemContainer::SecondaryItemContainer(ItemOwner* owner, GameContext* context)
    : impl_(std::make_unique<SecondaryItemContainerImpl>()) {
  impl_->build(owner, context);
}

// Defaulted here because unique_ptr needs the complete struct to delete it.
SecondaryItemContainer::~SecondaryItemContainer() = default;

std::vector<Equippable::SecondaryItem*> SecondaryItemContainer::items() const {
  std::vector<Equippable::SecondaryItem*> slots;
  for (const auto& item : impl_->items) slots.push_back(item.get());
  return slots;
}

Equippable::SmallShield* SecondaryItemContainer::shield() const { return impl_->shield.get(); }

} // namespace Velkor
