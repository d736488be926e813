#pragma once

#include "render/text.h"
#include "ui/uifixture.h"

#include <string>
#include <vector>

namespace Velkor::Tests {

// A rectangle in screen cells: the screen is [-12.5, 12.5] x [-7.5, 7.5].
struct CellBox {
  float left, bottom, right, top;
};
inline constexpr CellBox SCREEN{-12.5f, -7.5f, 12.5f, 7.5f};

// Where every visible glyph of every text block lands while it watches: its quad, cut by
// the block's clip rectangle where a widget narrows it inside the screen, in screen cells,
// with the view in force on the recording target. A button glyph counts as wide as text
// advances for it.
class TextBounds : public GlyphWatcher {
public:
  explicit TextBounds(const RecordingTarget& target);
  ~TextBounds() override;
  TextBounds(const TextBounds&) = delete;
  TextBounds& operator=(const TextBounds&) = delete;

  void glyphDrawn(const Text& text, const Surface& glyph, const float clip[4]) override;
  void clear() { glyphs_.clear(); }

  // One line per text with a glyph outside the box: the text as written and the glyph's
  // rectangle. Only texts whose written form contains `only` count when it is given.
  std::vector<std::string> outside(const CellBox& box, const std::string& only = "") const;
  // How many glyphs of texts containing `only` were drawn.
  int drawn(const std::string& only = "") const;
  // Where the glyphs of texts containing `only` were drawn.
  std::vector<CellBox> boxes(const std::string& only) const;

private:
  struct Glyph {
    std::string text;
    CellBox box;
  };
  const RecordingTarget& target_;
  std::vector<Glyph> glyphs_;
};

} // namespace Velkor::Tests
