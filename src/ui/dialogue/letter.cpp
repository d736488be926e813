/*
 * Lays out a letter on the reading popup's board as three texts in one ink colour; the popup draws
 * them and closes on ok.
 */
#include "ui/dialogue/letter.h"

#include "render/color.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {

const Color INK(70, 70, 70);
// The same depth as the popup's own close hint; the board lies at 1.0.
constexpr float DEPTH = 1.1f;
constexpr float WIDTH = 18.0f;
constexpr int CENTRED = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER;
constexpr int RIGHT = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_RIGHT;
} // namespace

Letter::Letter(GameContext* context, const std::string& header, const std::string& body, const std::string& footer)
    : ReadingPopup(context, Keys::Dialogue::LETTER_POPUP, -9.5f, 5.5f) {
  // The header, unlike body and footer, gets no width limit.
  Text& top = addText(INK);
  top.write(header, 0.0f, 4.25f, DEPTH);
  top.align(CENTRED);

  Text& middle = addText(INK);
  middle.write(body, 0.0f, 2.75f, DEPTH, 1.8f);
  middle.maxWidth(WIDTH);
  middle.align(CENTRED);

  Text& bottom = addText(INK);
  bottom.write(footer, 0.0f, -4.75f, DEPTH);
  bottom.align(RIGHT);
  bottom.maxWidth(WIDTH);
}

} // namespace Velkor::UI
