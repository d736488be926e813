#pragma once

#include "ui/hud/infopane.h"
#include "ui/hud/statequipment.h"

namespace Velkor::UI {

// The items page's cell of the armour: its jewel's name and lore by level, its icon and
// its defence bonus.
class ArmorEquipment : public PaneEquipment<InfoPane> {
public:
  ArmorEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX, float paneY,
                 float paneWidth, float depth);

  void update(double dt) override;

private:
  bool warned_ = false;
};

} // namespace Velkor::UI
