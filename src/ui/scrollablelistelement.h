#pragma once

#include "ui/element.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace Velkor::UI {

struct ScrollableListElementImpl;

// A list that shows a fixed number of rows and scrolls by one row when the current row
// leaves that window, reporting the scroll fraction to an optional bar. Its rows get no
// key releases. It owns neither the rows nor the bar.
class ScrollableListElement : public Element {
public:
  ScrollableListElement(float x, float y, int visibleRows, ProgressElement* bar, float rowHeight);
  ~ScrollableListElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;

  void add(ListItemElement* row);
  void clear();
  ListItemElement* current() const;
  size_t index() const;
  void index(size_t i);
  size_t count() const;
  int indexOf(const std::function<bool(ListItemElement*)>& test) const;
  size_t offsetStart() const;
  size_t offsetEnd() const;
  // Set one end of the window, then let it follow the current row once.
  void offsetStart(size_t start);
  void offsetEnd(size_t end);
  // Lays the rows out from (x, y) until the next update or key press.
  void position(float x, float y);
  // On: no bar while every row fits.
  void autoShow(bool on);
  bool progressWillUpdate() const;

private:
  std::unique_ptr<ScrollableListElementImpl> impl_;
};

} // namespace Velkor::UI
