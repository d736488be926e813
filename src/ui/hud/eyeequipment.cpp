/*
 * Fills the eye's detail pane anew each frame before passing on to the base update; until the
 * profile has the flag, update returns early and neither step happens.
 */
#include "ui/hud/eyeequipment.h"

#include "profile/profile.h"
#include "ui/hud/inventoryplayer.h"

namespace Velkor::UI {

EyeEquipment::EyeEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX,
                           float paneY, float paneWidth, float depth)
    : PaneEquipment(player, context, cellX, cellY, paneX, paneY, paneWidth, depth, "eye") {}

void EyeEquipment::update(double dt) {
  if (!player->getProfile()->hasBoolean("eye-of-truth-acquired")) return;
  pane.setHeader("inventory.eye-of-truth");
  pane.setLore("inventory.lore.eye-of-truth");
  pane.setIcon("eye");
  pane.setStat("inventory.stat.eye-of-truth", "");
  StatEquipment::update(dt);
}

} // namespace Velkor::UI
