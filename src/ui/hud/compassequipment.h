#pragma once

#include "ui/hud/equipmentelement.h"
#include "ui/hud/infopane.h"

namespace Velkor::UI {

// The items page's compass cell, shown once the player owns the compass; its icon tells
// whether a warp is allowed now. The page gives it its ok action.
class CompassEquipment : public EquipmentElement {
public:
  CompassEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX, float paneY,
                   float paneWidth, float depth);

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;

  const InfoPane& infoPane() const { return pane_; }

private:
  InfoPane pane_;
  InventoryPlayer* player_;
};

} // namespace Velkor::UI
