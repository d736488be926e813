#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <string>
#include <vector>

namespace Velkor::Sample {

// The splash logos, the title's walls and logo, the save-slot screen's platform, masks
// and empty-slot backdrop, and a backdrop for each area banner named.
void AddFrontEndPictures(const std::vector<std::string>& banners, AtlasBuilder& atlas, Content::ResourcePack& pack);
// The title's rows and the save-slot screen's texts, appended to both packs.
void AddFrontEndTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

} // namespace Velkor::Sample
