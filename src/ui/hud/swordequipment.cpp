/*
 * Fills the sword's pane and the cell's icon from the profile's level on every update, then lets
 * the base class update the cell. The level is first brought into the range of the name table, and
 * that one index picks the name, lore, icon and damage, so they always match.
 */
#include "ui/hud/swordequipment.h"

#include "profile/profile.h"
#include "ui/hud/inventoryplayer.h"

#include <array>
#include <string>

namespace Velkor::UI {

namespace {
const std::array<std::string, 3> SwordName = {"inventory.sword.sapphire", "inventory.sword.tanzanite",
                                              "inventory.sword.jade"};
// Must have as many entries as SwordName, whose size alone bounds the index into both.
const std::array<std::string, 3> Lore = {"inventory.lore.sapphire", "inventory.lore.tanzanite",
                                         "inventory.lore.jade"};
} // namespace

SwordEquipment::SwordEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX,
                               float paneY, float paneWidth, float depth)
    : PaneEquipment(player, context, cellX, cellY, paneX, paneY, paneWidth, depth, "sword_0") {}

void SwordEquipment::update(double dt) {
  const Profile* profile = player->getProfile();
  // A save may hold a level the table lacks; the save itself is left as it is.
  const int level = NearestEntry(profile->sword(), static_cast<int>(SwordName.size()), "sword", &warned_);
  const std::string track = "sword_" + std::to_string(level);
  pane.setHeader(SwordName[level]);
  pane.setLore(Lore[level]);
  pane.setIcon(track);
  cell.setTrack(track);
  // The bonus is one above the level: level 0 shows +1 and level 2 shows +3.
  pane.setStat("inventory.stat.sword.damage", "+" + std::to_string(level + 1));
  StatEquipment::update(dt);
}

} // namespace Velkor::UI
