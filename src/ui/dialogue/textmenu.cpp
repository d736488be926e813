/*
 * Builds a menu from one string that feeds both the visible text and the selection layout, so
 * entries and arrow places come from the same lines. Key presses change the layout's index, and
 * the next update turns that index into the arrow's position.
 */
#include "ui/dialogue/textmenu.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/inputoverlay.h"

namespace Velkor::UI {

namespace {
constexpr float CHARACTER_WIDTH = 0.5f;
// Must equal the row pitch that LINE_SPACING gives the drawn text, or the arrow drifts off the
// entries.
constexpr float LINE_HEIGHT = 1.0f;
constexpr float LINE_SPACING = 2.0f;
} // namespace

TextMenu::TextMenu(GameContext* context, const std::string& text, float textX, float textY, float arrowX,
                   float arrowY)
    : context_(context),
      arrow_(context),
      layout_(SelectionLayout::FromString(text, arrowX, arrowY, CHARACTER_WIDTH, LINE_HEIGHT)),
      menuText_(context, Keys::Glyph::DEFAULT_FONT) {
  menuText_.write(text, textX, textY, 1.0f, LINE_SPACING);
}

bool TextMenu::move(GuiAction action) {
  if (action != GuiAction::Up && action != GuiAction::Down) return false;
  if (context_->audio != nullptr) context_->audio->playSoundFx(Sounds::SELECT, 1.0f, true);
  if (action == GuiAction::Up)
    layout_.prev();
  else
    layout_.next();
  return true;
}

void TextMenu::update(double dt) {
  arrow_.place(layout_.tilePositionX(), layout_.tilePositionY());
  menuText_.update(dt);
  arrow_.update(dt);
}

} // namespace Velkor::UI
