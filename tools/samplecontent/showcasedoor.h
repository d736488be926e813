#pragma once

#include "content/levelbuilder.h"

namespace Velkor::Sample {

// The doorway back to the cavern in a showcase room being built (the rooms' table says
// where it stands).
void PlaceShowcaseDoor(Content::LevelBuilder& room);

} // namespace Velkor::Sample
