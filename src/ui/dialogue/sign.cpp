/*
 * Builds the wooden sign by adding the same text to the popup twice, in two colours and slightly
 * apart.
 */
#include "ui/dialogue/sign.h"

#include "render/color.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {

constexpr float SPACING = 2.1f;
constexpr float WIDTH = 11.0f;
constexpr int CENTRED = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER;
} // namespace

Sign::Sign(GameContext* context, const std::string& text) : ReadingPopup(context, Keys::Dialogue::WOODEN_SIGN, -6.0f, 3.5f) {
  // The shadow lies a little right of and below the text.
  const std::pair<Color, std::pair<float, float>> layers[] = {{Color(248, 216, 120), {0.0f, 1.6f}},
                                                               {Color(0, 0, 0), {0.06f, 1.54f}}};
  // Both copies share text, spacing and width, so their lines break at the same places; change
  // these for both or the shadow no longer matches. The gold copy is added first and so drawn
  // first.
  for (const auto& [colour, origin] : layers) {
    Text& line = addText(colour);
    line.write(text, 0.0f, 0.0f, 1.1f, SPACING);
    line.maxWidth(WIDTH);
    line.translateGrid(origin.first, origin.second);
    line.align(CENTRED);
  }
}

} // namespace Velkor::UI
