/*
 * Builds the small letter as one dark grey text on the popup's picture, wrapped to a fixed width
 * and centred as a block both across and down.
 */
#include "ui/dialogue/smallletter.h"

#include "render/color.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {

constexpr int CENTRED_BOTH_WAYS = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_BLOCK_CENTER_Y | Text::ALIGN_CENTER;
} // namespace

SmallLetter::SmallLetter(GameContext* context, const std::string& text)
    : ReadingPopup(context, Keys::Dialogue::LETTER_POPUP_SMALL, -6.0f, 3.5f) {
  Text& note = addText(Color(70, 70, 70));
  note.write(text, 0.0f, 0.5f, 1.1f);
  note.spacing(2.4f);
  note.maxWidth(11.0f);
  note.align(CENTRED_BOTH_WAYS);
}

} // namespace Velkor::UI
