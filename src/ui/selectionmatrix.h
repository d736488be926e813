#pragma once

#include "ui/element.h"

#include <vector>

namespace Velkor::UI {

// The cursor of a grid menu: cells, each empty or pointing at an element (one element
// may fill several cells of a column). The arrows move to the next non-empty cell of the
// row or column, wrapping at the edges; other actions go to the selected element; the
// selector decoration sits on the selected cell. Up leads to row 0, left to column 0.
// The matrix owns neither the elements nor the selector.
class SelectionMatrix : public Element {
public:
  // selector must not be null.
  explicit SelectionMatrix(GridElement* selector);

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;

  // Grows the grid as needed; the first element placed becomes the selection.
  void setSingleElement(int x, int y, MatrixElement* element);
  // The element fills height cells of column x from row y; width is not used.
  void setElement(int x, int y, MatrixElement* element, int width, int height);
  // Null when the selected cell is empty or outside the grid.
  MatrixElement* selectedItem() const;
  // Any position, -1 for none; a cell outside the grid counts as none.
  void select(int x, int y);
  // For a position that holds an element.
  void selectItem(int x, int y);
  // For a matrix with a selected element.
  bool hasFocus() const;
  void releaseFocus();
  int width() const;
  int height() const;
  void updateSelector() const;
  // Marks and updates every element once, the selected one selected.
  void updateChildren(double dt) const;

private:
  MatrixElement* at(int x, int y) const;
  // The next non-empty cell from the selection, stepping by (dx, dy) within its row or column.
  void move(int dx, int dy);

  int rows_ = 0;
  GridElement* selector_;
  std::vector<std::vector<MatrixElement*>> columns_;
  int selectedX_ = -1;
  int selectedY_ = -1;
};

} // namespace Velkor::UI
