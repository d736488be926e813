#pragma once

#include "ui/element.h"

#include <functional>
#include <memory>
#include <string>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

class InventoryPlayer;

// An icon cell of the items page with an optional detail pane, drawn while the cell is
// selected, and an optional action for ok.
class EquipmentElement : public IconMatrixElement {
public:
  // pane may be null.
  EquipmentElement(InventoryPlayer* player, GameContext* context, float x, float y, float depth,
                   const std::string& track, RawElement* pane);
  ~EquipmentElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  bool hasFocus() const override { return false; }
  Vector2 gridPosition() override { return {x_, y_}; }
  void setTrack(const std::string& track) override;

  void onSelect(const std::function<void()>& callback);
  Surface* icon() const { return icon_.get(); }

private:
  InventoryPlayer* player_;
  GameContext* context_;
  float x_, y_;
  float depth_;
  std::unique_ptr<Surface> icon_;
  RawElement* pane_;
  std::function<void()> onSelect_;
};

} // namespace UI
} // namespace Velkor
