/*
 * Fills the sword or armour cell from a table indexed by the profile's jewel level. The level is
 * read again on every update, so an upgrade needs no notification.
 */
#include "ui/hud/jewelequipment.h"

#include "profile/profile.h"
#include "ui/hud/inventoryplayer.h"

#include <string>

namespace Velkor::UI {

// The names and lore lists run in parallel by level and must be equally long, because update()
// bounds the level by the size of names alone.
const JewelTable SwordJewels = {
    {"inventory.sword.sapphire", "inventory.sword.tanzanite", "inventory.sword.jade"},
    {"inventory.lore.sapphire", "inventory.lore.tanzanite", "inventory.lore.jade"},
    "sword",
    "inventory.stat.sword.damage",
    "sword",
    [](const Profile& profile) { return profile.sword(); }};

const JewelTable ArmorJewels = {
    {"inventory.armor.ruby", "inventory.armor.emerald", "inventory.armor.tourmaline", "inventory.armor.onyx"},
    {"inventory.lore.ruby", "inventory.lore.emerald", "inventory.lore.tourmaline", "inventory.lore.onyx"},
    "armor",
    "inventory.stat.armor.defence",
    "armour",
    [](const Profile& profile) { return profile.armor(); }};

// The base takes its starting track from the parameter, as table_ is not bound yet at that point.
// Only a reference is kept, so the table must outlive the cell.
JewelEquipment::JewelEquipment(const JewelTable& table, InventoryPlayer* player, GameContext* context, float cellX,
                               float cellY, float paneX, float paneY, float paneWidth, float depth)
    : PaneEquipment(player, context, cellX, cellY, paneX, paneY, paneWidth, depth, table.track + "_0"),
      table_(table) {}

void JewelEquipment::update(double dt) {
  // A save may hold a level the table lacks; the save itself is left as it is.
  const int level = NearestEntry(table_.level(*player->getProfile()), static_cast<int>(table_.names.size()),
                                 table_.what, &warned_);
  // For the sword at level 2 this is "sword_2", with the jade name and lore and a bonus of "+3".
  const std::string track = table_.track + "_" + std::to_string(level);
  pane.setHeader(table_.names[level]);
  pane.setLore(table_.lore[level]);
  pane.setIcon(track);
  cell.setTrack(track);
  pane.setStat(table_.stat, "+" + std::to_string(level + 1));
  StatEquipment::update(dt);
}

} // namespace Velkor::UI
