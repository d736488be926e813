/*
 * Keeps a column of borrowed rows with one current index and a drawing window. add() and
 * position() derive each row's place from the row above, update() tells each visible row whether
 * it is current just before updating it, and key actions either move the index or pass to the
 * current row. Moving the index leaves the window alone, so a caller that shows part of the list
 * has to shift the offsets itself.
 */
#include "ui/listelement.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Velkor::UI {

struct ListElementImpl {
  float x;
  float y;
  size_t start = 0;
  // The largest value stands for no limit; update() cuts it to the row count.
  size_t end = std::numeric_limits<size_t>::max();
  std::vector<ListItemElement*> rows;
  size_t current = 0;
};

ListElement::ListElement(float x, float y) : impl_(std::make_unique<ListElementImpl>()) {
  impl_->x = x;
  impl_->y = y;
}

ListElement::~ListElement() = default;
ListElement::ListElement(ListElement&&) noexcept = default;
ListElement& ListElement::operator=(ListElement&&) noexcept = default;

// Rows past the count are never touched, whatever the window says.
void ListElement::update(double dt) {
  const size_t end = std::min(impl_->end, impl_->rows.size());
  for (size_t i = impl_->start; i < end; ++i) {
    ListItemElement* row = impl_->rows[i];
    row->setSelected(i == impl_->current);
    row->update(dt);
  }
}

void ListElement::actionKeyPressed(GuiAction action) {
  const size_t n = impl_->rows.size();
  if (n == 0) return;
  if (action == GuiAction::Up) {
    // With 3 rows, up from 0 gives 2 and down from 2 gives 0; a lone row stays current.
    impl_->current = impl_->current == 0 ? n - 1 : impl_->current - 1;
  } else if (action == GuiAction::Down) {
    impl_->current = impl_->current + 1 >= n ? 0 : impl_->current + 1;
  } else if (impl_->current < n) {
    impl_->rows[impl_->current]->actionKeyPressed(action);
  }
}

void ListElement::actionKeyReleased(GuiAction action) {
  // The list used up the press itself, so the row must not see a release without its press.
  if (action == GuiAction::Up || action == GuiAction::Down) return;
  if (impl_->current < impl_->rows.size()) impl_->rows[impl_->current]->actionKeyReleased(action);
}

void ListElement::add(ListItemElement* row) {
  float y = impl_->y;
  if (!impl_->rows.empty()) {
    ListItemElement* last = impl_->rows.back();
    // Grid y falls down the column: below a row at y 4 with height 1.5, the next one goes to 2.5.
    y = last->gridPosition().y - last->gridHeight();
  }
  row->setGridPosition(impl_->x, y);
  impl_->rows.push_back(row);
}

void ListElement::position(float x, float y) {
  impl_->x = x;
  impl_->y = y;
  // Runs from the top, since each row reads the place just given to the one above.
  for (size_t i = 0; i < impl_->rows.size(); ++i) {
    if (i == 0) {
      impl_->rows[0]->setGridPosition(x, y);
    } else {
      ListItemElement* above = impl_->rows[i - 1];
      impl_->rows[i]->setGridPosition(x, above->gridPosition().y - above->gridHeight());
    }
  }
}

void ListElement::clear() {
  impl_->rows.clear();
  impl_->current = 0;
  impl_->start = 0;
  impl_->end = std::numeric_limits<size_t>::max();
}

ListItemElement* ListElement::current() const {
  return impl_->current < impl_->rows.size() ? impl_->rows[impl_->current] : nullptr;
}

size_t ListElement::index() const { return impl_->current; }

void ListElement::index(size_t i) {
  // On an empty list size() - 1 would wrap round to the largest value, hence the separate case.
  impl_->current = impl_->rows.empty() ? 0 : std::min(i, impl_->rows.size() - 1);
}

size_t ListElement::count() const { return impl_->rows.size(); }
size_t ListElement::offsetStart() const { return impl_->start; }
size_t ListElement::offsetEnd() const { return impl_->end; }
void ListElement::offsetStart(size_t start) { impl_->start = start; }
void ListElement::offsetEnd(size_t end) { impl_->end = end; }

int ListElement::indexOf(const std::function<bool(ListItemElement*)>& test) const {
  for (size_t i = 0; i < impl_->rows.size(); ++i)
    if (test(impl_->rows[i])) return static_cast<int>(i);
  return -1;
}

} // namespace Velkor::UI
