#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <string>

namespace Velkor::Sample {

inline const std::string ROOM_BACKDROP = "RESOURCES\\BACKDROP\\DUSK";
inline const std::string STONE_TILE = "RESOURCES\\TILE\\STONE";
inline const std::string GRASS_TILE = "RESOURCES\\TILE\\GRASS";
inline const std::string LANTERN_SPRITE = "RESOURCES\\SPRITE\\LANTERN";

// The painted resources: the screen-sized dusk backdrop, the 16 x 16 tiles and an
// animated lantern.
void AddPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

} // namespace Velkor::Sample
