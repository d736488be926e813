#pragma once

#include "ui/hud/infopane.h"
#include "ui/hud/statequipment.h"

namespace Velkor::UI {

// The items page's cell of the ouroboros, once the profile has its level: the share of
// gold a death still costs.
class OuroborosEquipment : public PaneEquipment<InfoPane> {
public:
  OuroborosEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX, float paneY,
                     float paneWidth, float depth);

  void update(double dt) override;
};

} // namespace Velkor::UI
