#pragma once

#include "content/levelbuilder.h"

#include <string>

namespace Velkor::Sample {

// A room on the dusk backdrop spanning grid columns left to right and rows bottom to top:
// stone at the bottom row under a row of grass, stone walls at both ends from the row above
// the grass up to wallTop, and with a ceiling a stone row at top. The room runs script when
// one is given.
Content::LevelBuilder WalledRoom(const std::string& level, int left, int right, int bottom, int top, int wallTop,
                                 const std::string& script = "", bool ceiling = false);

} // namespace Velkor::Sample
