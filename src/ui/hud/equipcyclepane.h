#pragma once

#include "render/text.h"
#include "ui/element.h"
#include "ui/hud/visualequipcycle.h"

namespace Velkor {

struct GameContext;

namespace UI {

class InventoryPlayer;

// The item slots' detail pane: a title, the prev and next buttons, and the equip cycle
// as it is now.
class EquipCyclePane : public RawElement {
public:
  EquipCyclePane(InventoryPlayer* player, GameContext* context, float x, float y, float width);

  // After a language change.
  void updateTexts();
  void update(double dt) override;

  const Text& titleText() const { return titleText_; }
  const Text& hintText() const { return hintText_; }
  const VisualEquipCycle& cycle() const { return cycle_; }

private:
  InventoryPlayer* player_;
  GameContext* context_;
  Text titleText_;
  Text hintText_;
  float x_, y_, width_;
  VisualEquipCycle cycle_;
};

} // namespace UI
} // namespace Velkor
