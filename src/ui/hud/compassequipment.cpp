/*
 * Refreshes the compass cell's icon track and detail pane from the player's state each frame, then
 * lets EquipmentElement draw the cell and, if selected, the pane.
 */
#include "ui/hud/compassequipment.h"

#include "ui/hud/inventoryplayer.h"

namespace Velkor::UI {

// The base receives the pane's address before pane_ is constructed, which works because its
// constructor just stores the pointer.
CompassEquipment::CompassEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY,
                                   float paneX, float paneY, float paneWidth, float depth)
    : EquipmentElement(player, context, cellX, cellY, depth, "compass", &pane_),
      pane_(player, context, paneX, paneY, paneWidth), player_(player) {}

void CompassEquipment::update(double dt) {
  if (!player_->hasCompass()) return;
  setTrack(player_->canWarp() ? "compass" : "compass_disabled");
  pane_.setIcon("compass");
  pane_.setStat("inventory.stat.compass", "");
  pane_.setHeader("inventory.compass");
  pane_.setLore("inventory.lore.compass");
  // Comes last so that the drawing uses the track and texts set above.
  EquipmentElement::update(dt);
}

void CompassEquipment::actionKeyPressed(GuiAction action) {
  EquipmentElement::actionKeyPressed(action);
  pane_.actionKeyPressed(action);
}

void CompassEquipment::actionKeyReleased(GuiAction action) {
  EquipmentElement::actionKeyReleased(action);
  pane_.actionKeyReleased(action);
}

} // namespace Velkor::UI
