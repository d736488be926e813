/*
 * Turns a block of menu text into one cursor position per entry and keeps track of which entry is
 * current. FromString measures the lines, the constructor copies the result, and the position
 * getters read from the current entry. The index stays below the entry count whenever there are
 * entries, so lookups need no further check.
 */
#include "ui/selectionlayout.h"

#include <algorithm>

namespace Velkor::UI {

namespace {
const char* const BLANKS = " \t\n\r\f\v";
// Returned by reference for an empty layout, so it has to outlive the call.
const ItemLayoutData NONE;
} // namespace

SelectionLayout::SelectionLayout(const std::vector<ItemLayoutData>& entries) : entries_(entries) {}

void SelectionLayout::next() {
  if (entries_.empty()) return;
  index_ = index_ + 1 >= entries_.size() ? 0 : index_ + 1;
}

void SelectionLayout::prev() {
  if (entries_.empty()) return;
  index_ = index_ == 0 ? entries_.size() - 1 : index_ - 1;
}

size_t SelectionLayout::index() const { return index_; }

void SelectionLayout::setIndex(size_t n) {
  // On an empty layout, size() - 1 would wrap to the largest size_t and let any index through.
  if (entries_.empty()) return;
  index_ = std::min(n, entries_.size() - 1);
}

const ItemLayoutData& SelectionLayout::current() const { return entries_.empty() ? NONE : entries_[index_]; }

float SelectionLayout::tilePositionX() const { return current().x; }
float SelectionLayout::tilePositionY() const { return current().y; }
float SelectionLayout::tileWidth() const { return current().width; }

std::vector<ItemLayoutData> SelectionLayout::FromString(const std::string& text, float x0, float y0, float charWidth,
                                                        float lineHeight) {
  std::vector<ItemLayoutData> entries;
  size_t start = 0;
  // k counts empty lines as well, which keeps later entries level with the drawn text: in
  // "A\n\nB", B lies at y0 - 2 x lineHeight although it is the second entry.
  for (int k = 0; start < text.size(); ++k) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    const size_t last = line.find_last_not_of(BLANKS);
    const size_t trimmedRight = last == std::string::npos ? 0 : last + 1;
    const size_t first = line.find_first_not_of(BLANKS);
    // For "  New " the last visible character is at 4 and the first at 2, so trimmedRight is 5 and
    // trimmed is 3: the entry starts 5 - 3 = 2 characters in and is 3 wide. A line of blanks alone
    // still makes an entry, at x0 with width 0.
    const size_t trimmed = first == std::string::npos ? 0 : trimmedRight - first;
    const float y = y0 - static_cast<float>(k) * lineHeight;
    entries.emplace_back(x0 + static_cast<float>(trimmedRight - trimmed) * charWidth, y,
                         static_cast<float>(trimmed) * charWidth);
  }
  return entries;
}

} // namespace Velkor::UI
