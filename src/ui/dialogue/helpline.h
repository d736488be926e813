#pragma once

#include <string>

namespace Velkor {

class I18n;
class Text;

namespace UI {

// The key's translation with its "button" value set to a glyph markup such as "{gui: ok}".
std::string ButtonHint(const I18n& i18n, const std::string& key, const std::string& button);
// Two hints with blanks between them, as help lines show them side by side.
std::string ButtonHints(const I18n& i18n, const std::string& firstKey, const std::string& firstButton,
                        const std::string& secondKey, const std::string& secondButton, int blanks = 6);
// Writes a screen's help line at the foot of the screen, its rows ending at grid x 12.
void WriteHelpLine(Text& text, const std::string& line);

} // namespace UI
} // namespace Velkor
