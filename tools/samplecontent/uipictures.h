#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

namespace Velkor::Sample {

// The widget pictures of the menus and the HUD: window frame tiles (track "0" a corner,
// "1" an edge), selection brackets and arrows, the grid selector frame, the scroll bar
// pieces (tracks "0" to "3"), the slider, and the boss meter's background and fill.
void AddUiPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

} // namespace Velkor::Sample
