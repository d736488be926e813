/*
 * Wraps a plain list and slides a window of visible rows over it. After a key press, and again on
 * each update, followCurrent moves the window toward the current row and shifts the list so that
 * the window's first row sits at the anchor, then report sends the scroll fraction to the bar.
 * Adding, clearing or setting the index only changes the inner list; the window catches up on the
 * next update or key press.
 */
#include "ui/scrollablelistelement.h"

#include "ui/listelement.h"

namespace Velkor::UI {

struct ScrollableListElementImpl {
  float x;
  float y;
  int visible;
  ListElement list;
  ProgressElement* bar;
  float rowHeight;
  bool autoShow = false;

  ScrollableListElementImpl(float x_, float y_, int visible_, ProgressElement* bar_, float rowHeight_)
      : x(x_), y(y_), visible(visible_), list(x_, y_), bar(bar_), rowHeight(rowHeight_) {
    // The window starts as rows 0 up to, but not including, visible; a negative count is taken as
    // an empty window.
    list.offsetEnd(static_cast<size_t>(visible < 0 ? 0 : visible));
  }

  // Moves the window at most one row toward the current row and puts its first row
  // at the anchor.
  void followCurrent() {
    // Signed copies, because the subtractions below can go under zero, where size_t would wrap to
    // a huge number.
    const long n = static_cast<long>(list.count());
    const long i = static_cast<long>(list.index());
    long s = static_cast<long>(list.offsetStart());
    long e = static_cast<long>(list.offsetEnd());
    // The first and last rows jump to their end of the list at once, so wrapping around needs no
    // row-by-row scroll. With 10 rows and 4 visible, row 9 gives the window 6 to 10. With 3 rows
    // and 4 visible, row 2 gives 0 to 3.
    if (i == 0) {
      s = 0;
      e = visible;
    } else if (i == n - 1) {
      e = n;
      s = n - visible < 0 ? 0 : n - visible;
    } else if (i >= e) {
      ++s;
      ++e;
    } else if (i < s) {
      --s;
      --e;
    }
    list.offsetStart(static_cast<size_t>(s < 0 ? 0 : s));
    list.offsetEnd(static_cast<size_t>(e < 0 ? 0 : e));
    // The list is moved by the height of the rows scrolled past: with s = 2 and rows 0.5 high it
    // is laid out from y + 1.0, which brings row 2 to y.
    list.position(x, static_cast<float>(s) * rowHeight + y);
  }

  void report() const {
    if (bar == nullptr) return;
    const long n = static_cast<long>(list.count());
    const long hidden = n - visible;
    // A list that fits exactly has no hidden rows and reports 0 instead of dividing by zero. With
    // 10 rows, 4 visible and a start of 3, the fraction is 3 / 6 = 0.5.
    bar->report(hidden == 0 ? 0.0f : static_cast<float>(list.offsetStart()) / static_cast<float>(hidden));
  }

  bool barShown() const { return !autoShow || static_cast<long>(list.count()) > visible; }
};

ScrollableListElement::ScrollableListElement(float x, float y, int visibleRows, ProgressElement* bar, float rowHeight)
    : impl_(std::make_unique<ScrollableListElementImpl>(x, y, visibleRows, bar, rowHeight)) {}

ScrollableListElement::~ScrollableListElement() = default;

void ScrollableListElement::update(double dt) {
  // Must run before the list's update so that this frame already uses the new window and position.
  impl_->followCurrent();
  impl_->report();
  impl_->list.update(dt);
  if (impl_->bar != nullptr && impl_->barShown()) impl_->bar->update(dt);
}

void ScrollableListElement::actionKeyPressed(GuiAction action) {
  // The list handles the key first, since the window has to follow the index that results from it.
  impl_->list.actionKeyPressed(action);
  impl_->followCurrent();
  impl_->report();
}

void ScrollableListElement::actionKeyReleased(GuiAction) {}

void ScrollableListElement::add(ListItemElement* row) { impl_->list.add(row); }
void ScrollableListElement::clear() { impl_->list.clear(); }
ListItemElement* ScrollableListElement::current() const { return impl_->list.current(); }
size_t ScrollableListElement::index() const { return impl_->list.index(); }
// A distant index is reached one row per update: from window 0 to 4 in a list of 10, index 7 is
// inside after four updates.
void ScrollableListElement::index(size_t i) { impl_->list.index(i); }
size_t ScrollableListElement::count() const { return impl_->list.count(); }

int ScrollableListElement::indexOf(const std::function<bool(ListItemElement*)>& test) const {
  return impl_->list.indexOf(test);
}

size_t ScrollableListElement::offsetStart() const { return impl_->list.offsetStart(); }
size_t ScrollableListElement::offsetEnd() const { return impl_->list.offsetEnd(); }

void ScrollableListElement::offsetStart(size_t start) {
  impl_->list.offsetStart(start);
  impl_->followCurrent();
}

void ScrollableListElement::offsetEnd(size_t end) {
  impl_->list.offsetEnd(end);
  impl_->followCurrent();
}

// The anchor in impl_ is left alone, which is why the next followCurrent puts the rows back.
void ScrollableListElement::position(float x, float y) { impl_->list.position(x, y); }

void ScrollableListElement::autoShow(bool on) { impl_->autoShow = on; }

bool ScrollableListElement::progressWillUpdate() const { return impl_->barShown(); }

} // namespace Velkor::UI
