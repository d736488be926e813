#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <string>

namespace Velkor::Sample {

// The plaques over the cavern's showcase doorways: each shows a small picture of what its
// room holds, so that a player tells the seven doorways apart. The room carries the same
// picture as its icon on the map.
void AddDoorSignPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// The plaque's resource for the showcase room of this level; std::out_of_range for a
// level that has none.
const std::string& DoorSign(const std::string& level);

} // namespace Velkor::Sample
