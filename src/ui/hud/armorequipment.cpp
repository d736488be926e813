/*
 * Refreshes the armour cell and its pane from the profile's armour level on each update, then runs
 * the shared cell update. One level picks the name, the lore, the icon track and the defence
 * figure, so the four stay in step.
 */
#include "ui/hud/armorequipment.h"

#include "profile/profile.h"
#include "ui/hud/inventoryplayer.h"

#include <array>
#include <string>

namespace Velkor::UI {

namespace {
const std::array<std::string, 4> ArmorName = {"inventory.armor.ruby", "inventory.armor.emerald",
                                              "inventory.armor.tourmaline", "inventory.armor.onyx"};
const std::array<std::string, 4> Lore = {"inventory.lore.ruby", "inventory.lore.emerald",
                                         "inventory.lore.tourmaline", "inventory.lore.onyx"};
} // namespace

ArmorEquipment::ArmorEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX,
                               float paneY, float paneWidth, float depth)
    : PaneEquipment(player, context, cellX, cellY, paneX, paneY, paneWidth, depth, "armor_0") {}

void ArmorEquipment::update(double dt) {
  // Both tables are indexed without a bounds check, so level has to lie between 0 and 3 from here
  // on.
  const Profile* profile = player->getProfile();
  // A save may hold a level the table lacks; the save itself is left as it is.
  const int level = NearestEntry(profile->armor(), static_cast<int>(ArmorName.size()), "armour", &warned_);
  const std::string track = "armor_" + std::to_string(level);
  pane.setHeader(ArmorName[level]);
  pane.setLore(Lore[level]);
  pane.setIcon(track);
  cell.setTrack(track);
  // The bonus is one above the level: level 0 shows +1 and level 3 shows +4.
  pane.setStat("inventory.stat.armor.defence", "+" + std::to_string(level + 1));
  StatEquipment::update(dt);
}

} // namespace Velkor::UI
