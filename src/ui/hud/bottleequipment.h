#pragma once

#include "ui/hud/bottlepane.h"
#include "ui/hud/statequipment.h"

namespace Velkor::UI {

// The items page's cell of the healing bottle, full or empty, with the bottle pane.
class BottleEquipment : public PaneEquipment<BottlePane> {
public:
  BottleEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX, float paneY,
                  float paneWidth, float depth);

  void update(double dt) override;
};

} // namespace Velkor::UI
