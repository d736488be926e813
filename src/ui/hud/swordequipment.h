#pragma once

#include "ui/hud/infopane.h"
#include "ui/hud/statequipment.h"

namespace Velkor::UI {

// The items page's cell of the sword: its jewel's name and lore by level, the sword's
// icon and its damage bonus.
class SwordEquipment : public PaneEquipment<InfoPane> {
public:
  SwordEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX, float paneY,
                 float paneWidth, float depth);

  void update(double dt) override;

private:
  bool warned_ = false;
};

} // namespace Velkor::UI
