#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "samplecontent/painter.h"

namespace Velkor::Sample {

// The colour of the player's figure: no other picture of the sample content uses it, so
// captures of the running game find the player by it.
inline const Rgba PLAYER_MARKER{236, 40, 172, 255};

// The player's four armour sheets, the sword, shield and item sheets drawn over them, the
// compass, the HUD icons and the minor loot with their bodies and object types.
void AddPlayerPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

} // namespace Velkor::Sample
