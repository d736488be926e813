/*
 * Keeps a rectangular grid of element pointers and one selected cell, and routes input by that
 * cell. A selected element that has focus receives every key press; otherwise arrows move the
 * selection and other actions go to the element. Each change of selection re-places the selector,
 * and update then draws on that by updating the selector first and the elements after it.
 */
#include "ui/selectionmatrix.h"

#include <unordered_set>

namespace Velkor::UI {

SelectionMatrix::SelectionMatrix(GridElement* selector) : selector_(selector) {}

MatrixElement* SelectionMatrix::at(int x, int y) const {
  // Every lookup by position goes through this check, so -1 or a cell past the edge reads as
  // empty.
  if (x < 0 || y < 0 || x >= static_cast<int>(columns_.size()) || y >= rows_) return nullptr;
  return columns_[x][y];
}

void SelectionMatrix::setSingleElement(int x, int y, MatrixElement* element) {
  while (static_cast<int>(columns_.size()) < x + 1) columns_.emplace_back();
  if (y + 1 > rows_) rows_ = y + 1;
  // All columns are brought to the same height, new ones included; at and height rely on the grid
  // being rectangular.
  for (auto& column : columns_) column.resize(rows_, nullptr);
  columns_[x][y] = element;
  // An existing selection is kept. Only when the selected cell is empty or outside the grid does
  // the new element take over.
  if (selectedItem() != nullptr) return;
  selectedX_ = x;
  selectedY_ = y;
  updateSelector();
}

void SelectionMatrix::setElement(int x, int y, MatrixElement* element, int, int height) {
  // The same pointer is stored in each cell, so code that walks the cells must expect to meet it
  // more than once.
  for (int i = 0; i < height; ++i) setSingleElement(x, y + i, element);
}

MatrixElement* SelectionMatrix::selectedItem() const { return at(selectedX_, selectedY_); }

void SelectionMatrix::select(int x, int y) {
  selectedX_ = x;
  selectedY_ = y;
  updateSelector();
}

void SelectionMatrix::selectItem(int x, int y) { select(x, y); }

bool SelectionMatrix::hasFocus() const { return selectedItem()->hasFocus(); }

void SelectionMatrix::releaseFocus() { selectedItem()->releaseFocus(); }

int SelectionMatrix::width() const { return static_cast<int>(columns_.size()); }

int SelectionMatrix::height() const { return columns_.empty() ? 0 : static_cast<int>(columns_[0].size()); }

void SelectionMatrix::updateSelector() const {
  MatrixElement* element = selectedItem();
  // With nothing selected the selector keeps its last position.
  if (element == nullptr) return;
  const Vector2 position = element->gridPosition();
  selector_->setGridPosition(position.x, position.y);
}

void SelectionMatrix::updateChildren(double dt) const {
  MatrixElement* selected = selectedItem();
  std::unordered_set<MatrixElement*> handled;
  for (const auto& column : columns_) {
    for (MatrixElement* element : column) {
      // The set lets an element that fills several cells be updated once per frame instead of once
      // per cell.
      if (element == nullptr || !handled.insert(element).second) continue;
      // Pointers are compared, not cells, so a tall element counts as selected from whichever of
      // its cells the selection is on.
      if (element == selected)
        element->select();
      else
        element->deselect();
      element->update(dt);
    }
  }
}

void SelectionMatrix::update(double dt) {
  // Without a selection the whole matrix stands still: neither the selector nor the elements are
  // updated.
  if (selectedItem() == nullptr) return;
  selector_->update(dt);
  updateChildren(dt);
}

void SelectionMatrix::move(int dx, int dy) {
  const int columns = width();
  int x = selectedX_;
  int y = selectedY_;
  // At most one full turn: back on the starting cell at the latest.
  for (int steps = 0; steps < (dx != 0 ? columns : rows_); ++steps) {
    // Adding the size before the remainder keeps the result from going negative: from column 0 of
    // 3, a step left gives (0 - 1 + 3) % 3 = 2. The axis with a step of 0 keeps its value.
    x = (x + dx + columns) % columns;
    y = (y + dy + rows_) % rows_;
    if (at(x, y) != nullptr) break;
  }
  selectedX_ = x;
  selectedY_ = y;
  updateSelector();
}

// Without a selected element there is nothing to move from, and the action is dropped.
void SelectionMatrix::actionKeyPressed(GuiAction action) {
  MatrixElement* element = selectedItem();
  if (element == nullptr) return;
  if (element->hasFocus()) {
    element->actionKeyPressed(action);
    return;
  }
  switch (action) {
  case GuiAction::Up: move(0, -1); break;
  case GuiAction::Down: move(0, 1); break;
  case GuiAction::Left: move(-1, 0); break;
  case GuiAction::Right: move(1, 0); break;
  default:
    element->actionKeyPressed(action);
    // The position is read again in case the action moved the element or the selection.
    updateSelector();
    break;
  }
}

void SelectionMatrix::actionKeyReleased(GuiAction action) {
  if (MatrixElement* element = selectedItem()) element->actionKeyReleased(action);
}

} // namespace Velkor::UI
