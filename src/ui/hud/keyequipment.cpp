/*
 * Ties the key cell to its list pane, passing both ways of asking for new texts on to the pane's
 * refresh(), which rereads the held keys.
 */
#include "ui/hud/keyequipment.h"

namespace Velkor::UI {

KeyEquipment::KeyEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX,
                           float paneY, float paneWidth, float depth)
    : PaneEquipment(player, context, cellX, cellY, paneX, paneY, paneWidth, depth, "key") {}

void KeyEquipment::updateTexts() { pane.refresh(); }
void KeyEquipment::refresh() { pane.refresh(); }

} // namespace Velkor::UI
