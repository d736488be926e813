#pragma once

#include "ui/element.h"

#include <memory>
#include <string>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

class InventoryPlayer;

// One of the five secondary-item slots of the items page: the item's icon with the
// "equipped" mark while it is in the equip cycle, and the cycle pane while selected. Ok
// puts the item into the cycle or takes it out. A locked slot draws nothing.
class ItemElement : public IconMatrixElement {
public:
  ItemElement(InventoryPlayer* player, GameContext* context, float x, float y, float depth, int slot,
              RawElement* pane);
  ~ItemElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  bool hasFocus() const override { return false; }
  Vector2 gridPosition() override { return {x_, y_}; }
  void setTrack(const std::string& track) override;

  // Draws without the unlock test.
  void renderItem(double dt);
  bool itemUnlocked() const;

private:
  InventoryPlayer* player_;
  GameContext* context_;
  std::unique_ptr<Surface> icon_;
  std::unique_ptr<Surface> marker_;
  float x_, y_;
  float depth_;
  int slot_;
  RawElement* pane_;
};

} // namespace UI
} // namespace Velkor
