#pragma once

#include "ui/element.h"
#include "ui/hud/equipmentelement.h"

#include <string>
#include <type_traits>

namespace Velkor::UI {

// A cell of the items page that wraps an icon cell of its own and forwards the matrix's
// calls to it; the equipment cells derive from it and fill their pane every frame.
class StatEquipment : public MatrixElement {
public:
  // The cell is not owned; it is a member of the derived cell.
  explicit StatEquipment(IconMatrixElement* cell) : cell_(cell) {}

  void update(double dt) override { cell_->update(dt); }
  void actionKeyPressed(GuiAction action) override { cell_->actionKeyPressed(action); }
  void actionKeyReleased(GuiAction action) override { cell_->actionKeyReleased(action); }
  bool hasFocus() const override { return cell_->hasFocus(); }
  Vector2 gridPosition() override { return cell_->gridPosition(); }
  void select() override { cell_->select(); }
  void deselect() override { cell_->deselect(); }
  bool isSelected() const override { return cell_->isSelected(); }

private:
  IconMatrixElement* cell_;
};

// A stat cell with its own pane: an action reaches the inner cell (which has no action of
// its own) and then a pane that takes input, so l2 and r2 scroll the pane's lore.
template <typename Pane>
class PaneEquipment : public StatEquipment {
public:
  PaneEquipment(InventoryPlayer* player, GameContext* context, float cellX, float cellY, float paneX, float paneY,
                float paneWidth, float depth, const std::string& track)
      : StatEquipment(&cell), pane(player, context, paneX, paneY, paneWidth),
        cell(player, context, cellX, cellY, depth, track, &pane), player(player) {}

  void actionKeyPressed(GuiAction action) override {
    StatEquipment::actionKeyPressed(action);
    if constexpr (std::is_base_of_v<Element, Pane>) pane.actionKeyPressed(action);
  }
  void actionKeyReleased(GuiAction action) override {
    StatEquipment::actionKeyReleased(action);
    if constexpr (std::is_base_of_v<Element, Pane>) pane.actionKeyReleased(action);
  }

  Pane pane;
  EquipmentElement cell;
  InventoryPlayer* player;
};

// The entry of a name table for a stored level: the nearest one when a save holds a level
// the table lacks, with one warning per reporter naming what and the level.
int NearestEntry(int level, int entries, const std::string& what, bool* warned);

} // namespace Velkor::UI
