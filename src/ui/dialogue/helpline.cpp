/*
 * Builds button hints from translations and places them as a help line, so that screens share one
 * wording pattern and position.
 */
#include "ui/dialogue/helpline.h"

#include "render/text.h"
#include "resources/i18n.h"

namespace Velkor::UI {

std::string ButtonHint(const I18n& i18n, const std::string& key, const std::string& button) {
  return i18n.t(key, {{"button", button}});
}

std::string ButtonHints(const I18n& i18n, const std::string& firstKey, const std::string& firstButton,
                        const std::string& secondKey, const std::string& secondButton, int blanks) {
  // The number of blanks must not be negative: converted to a string length it would be huge, and
  // the constructor would throw.
  return ButtonHint(i18n, firstKey, firstButton) + std::string(blanks, ' ') +
         ButtonHint(i18n, secondKey, secondButton);
}

void WriteHelpLine(Text& text, const std::string& line) {
  text.write(line, -1.0f, -7.0f, 1.0f);
  text.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_RIGHT);
}

} // namespace Velkor::UI
