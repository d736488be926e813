#pragma once

#include "ui/hud/keylistpane.h"
#include "ui/hud/statequipment.h"

namespace Velkor::UI {

// The items page's key cell with the list of held keys.
class KeyEquipment : public PaneEquipment<KeyListPane> {
public:
  KeyEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX, float paneY,
               float paneWidth, float depth);

  // Both rebuild the key list.
  void updateTexts() override;
  void refresh();
};

} // namespace Velkor::UI
