#pragma once

#include "render/text.h"
#include "ui/element.h"
#include "ui/hud/looparrow.h"

#include <memory>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

class InventoryPlayer;

// The column of the items in the equip cycle, joined by down arrows, with the loop arrow
// beside it; or, for an empty cycle, a line that tells how to add an item.
class VisualEquipCycle : private RawElement {
public:
  VisualEquipCycle(GameContext* context, InventoryPlayer* equipCycle, float x, float y, float width);
  ~VisualEquipCycle() override;

  void updateTexts();
  void update(double dt) override;

  const Text& emptyText() const { return emptyText_; }

private:
  GameContext* context_;
  std::unique_ptr<Surface> itemIcon_;
  std::unique_ptr<Surface> arrow_;
  InventoryPlayer* equipCycle_;
  float x_, y_, width_;
  Text emptyText_;
  LoopArrow loopArrow_;
};

} // namespace UI
} // namespace Velkor
