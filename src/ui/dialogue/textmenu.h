#pragma once

#include "render/text.h"
#include "ui/arrowselector.h"
#include "ui/selectionlayout.h"

#include <string>

namespace Velkor {

struct GameContext;

namespace UI {

// A menu written as one text block, an entry per non-empty line, with the blinking
// arrow at the current entry: the healer's options and the vendor's entries. Lines are
// a cell apart, each entry's arrow half a cell left of its first character.
class TextMenu {
public:
  // The text is written at (textX, textY), depth 1, line spacing 2; the arrow's places
  // count from (arrowX, arrowY) by line, half a cell per leading blank.
  TextMenu(GameContext* context, const std::string& text, float textX, float textY, float arrowX, float arrowY);

  // Up and down move the arrow with wrap-around, with sound 6; false for other actions.
  bool move(GuiAction action);
  size_t index() const { return layout_.index(); }
  Text& text() { return menuText_; }
  // The text, then the arrow at the current entry.
  void update(double dt);

private:
  GameContext* context_;
  ArrowSelector arrow_;
  SelectionLayout layout_;
  Text menuText_;
};

} // namespace UI
} // namespace Velkor
