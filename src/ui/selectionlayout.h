#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Velkor::UI {

// Where a text menu's arrow points for one entry, in grid units.
struct ItemLayoutData {
  ItemLayoutData() = default;
  ItemLayoutData(float x_, float y_, float width_) : x(x_), y(y_), width(width_) {}

  float x = 0.0f;  // the entry's first visible character
  float y = 0.0f;  // its line
  float width = 0.0f;
};

// The cursor positions of a menu drawn as one text block, one entry per line, with a
// current index that wraps. An empty layout stays at index 0 and answers zeros.
class SelectionLayout {
public:
  explicit SelectionLayout(const std::vector<ItemLayoutData>& entries);

  void next();
  void prev();
  size_t index() const;
  // Limited to the last entry.
  void setIndex(size_t n);
  float tilePositionX() const;
  float tilePositionY() const;
  float tileWidth() const;

  // One entry per non-empty line of text: line k lies at y0 - k x lineHeight, and the
  // entry starts after the line's leading blanks. Widths count bytes.
  static std::vector<ItemLayoutData> FromString(const std::string& text, float x0, float y0, float charWidth,
                                                float lineHeight);

private:
  const ItemLayoutData& current() const;

  std::vector<ItemLayoutData> entries_;
  size_t index_ = 0;
};

} // namespace Velkor::UI
