/*
 * Refills the pane from the profile's stored level on every update and then lets the base class
 * update the cell, so a new level shows in the same frame. Until the profile has that number,
 * update() returns early and the cell is not updated at all.
 */
#include "ui/hud/ouroborosequipment.h"

#include "profile/profile.h"
#include "scriptvalues/luatypes.h"
#include "ui/hud/inventoryplayer.h"

#include <string>

namespace Velkor::UI {

namespace {
const std::string LEVEL = "ouro_level";
}

OuroborosEquipment::OuroborosEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY,
                                       float paneX, float paneY, float paneWidth, float depth)
    : PaneEquipment(player, context, cellX, cellY, paneX, paneY, paneWidth, depth, "ouroboros") {}

void OuroborosEquipment::update(double dt) {
  const Profile* profile = player->getProfile();
  if (!profile->hasNumber(LEVEL)) return;
  pane.setHeader("inventory.ouroboros");
  pane.setLore("inventory.lore.ouroboros");
  pane.setIcon("ouroboros");
  // Level 3 gives 10 - 3, shown as 7%.
  pane.setStat("inventory.stat.ouroboros.gold-lost",
               std::to_string(10LL - Scripting::ToInt(profile->getNumber(LEVEL))) + "%");
  StatEquipment::update(dt);
}

} // namespace Velkor::UI
