/*
 * Keeps a tilde-framed hint laid out at a fixed place; the constructor shares updateText() with
 * later changes, so every text gets the same framing, width and alignment.
 */
#include "ui/hud/menupane.h"

#include "render/inputoverlay.h"

namespace Velkor::UI {

MenuPane::MenuPane(const std::string& text, GameContext* context, float x, float y, float width)
    : text_(context, Keys::Glyph::SMALL_GUI_FONT), x_(x), y_(y), width_(width) {
  updateText(text);
}

void MenuPane::updateText(const std::string& text) {
  text_.write("~ " + text + " ~", x_, y_, 1.1f);
  text_.maxWidth(width_);
  text_.align(Text::ALIGN_CENTER);
}

void MenuPane::update(double dt) { text_.update(dt); }

} // namespace Velkor::UI
