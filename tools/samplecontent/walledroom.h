#pragma once

#include "content/levelbuilder.h"

#include <string>

namespace Velkor::Sample {

// Level and view bounds of grid columns left to right and rows bottom to top. The camera
// pins its centre half a screen inside the view bounds, so these lie half a screen inside
// the level bounds: at either end the screen then meets the room's edge, and a room one
// screen wide is shown whole.
void SetRoomBounds(Content::LevelBuilder& room, float left, float right, float bottom, float top);

// A room on the dusk backdrop spanning grid columns left to right and rows bottom to top:
// stone at the bottom row under a row of grass, stone walls at both ends from the row above
// the grass up to wallTop, and with a ceiling a stone row at top. The room runs script when
// one is given.
Content::LevelBuilder WalledRoom(const std::string& level, int left, int right, int bottom, int top, int wallTop,
                                 const std::string& script = "", bool ceiling = false);

} // namespace Velkor::Sample
