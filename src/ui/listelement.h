#pragma once

#include "ui/element.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace Velkor::UI {

struct ListElementImpl;

// A column of rows laid out top to bottom from an anchor. Up and down move the current
// row, wrapping at both ends; every other action goes to the current row. Only the rows
// of the window [start, end) are drawn. The list never owns its rows.
class ListElement : public Element {
public:
  ListElement(float x, float y);
  ~ListElement() override;
  ListElement(ListElement&&) noexcept;
  ListElement& operator=(ListElement&&) noexcept;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;

  // Places the row below the last one and appends it.
  void add(ListItemElement* row);
  // Moves the anchor and lays every row out again.
  void position(float x, float y);
  // Forgets the rows; index 0 and the whole list as the window.
  void clear();
  // Null when the list is empty.
  ListItemElement* current() const;
  size_t index() const;
  // The smaller of i and the last index; 0 on an empty list.
  void index(size_t i);
  size_t count() const;
  size_t offsetStart() const;
  size_t offsetEnd() const;
  void offsetStart(size_t start);
  void offsetEnd(size_t end);
  // The first row the test accepts, or -1.
  int indexOf(const std::function<bool(ListItemElement*)>& test) const;

private:
  std::unique_ptr<ListElementImpl> impl_;
};

} // namespace Velkor::UI
