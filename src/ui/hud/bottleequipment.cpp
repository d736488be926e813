/*
 * Shows the bottle cell as full while the profile counts at least one filled bottle and as empty
 * otherwise, choosing the track before the shared cell update runs.
 */
#include "ui/hud/bottleequipment.h"

#include "profile/profile.h"
#include "ui/hud/inventoryplayer.h"

namespace Velkor::UI {

BottleEquipment::BottleEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY,
                                 float paneX, float paneY, float paneWidth, float depth)
    : PaneEquipment(player, context, cellX, cellY, paneX, paneY, paneWidth, depth, "bottle_full") {}

void BottleEquipment::update(double dt) {
  cell.setTrack(player->getProfile()->getNumber(FILLED_BOTTLES) > 0.0 ? "bottle_full" : "bottle_empty");
  StatEquipment::update(dt);
}

} // namespace Velkor::UI
