#pragma once

#include "content/langwriter.h"

namespace Velkor::Sample {

// The texts of the option menus and the pause menu, appended to both packs.
void AddOptionTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

} // namespace Velkor::Sample
