#pragma once

#include "ui/hud/infopane.h"
#include "ui/hud/statequipment.h"

namespace Velkor::UI {

// The items page's cell of the eye of truth, once the profile has its flag (whatever its
// value).
class EyeEquipment : public PaneEquipment<InfoPane> {
public:
  EyeEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX, float paneY,
               float paneWidth, float depth);

  void update(double dt) override;
};

} // namespace Velkor::UI
