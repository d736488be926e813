#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

namespace Velkor::Sample {

// The five slides of the story, cut from one dusk landscape so that they join.
void AddCutscenePictures(AtlasBuilder& atlas, Content::ResourcePack& pack);
// The story's fifty lines, the last the prompt naming its two buttons.
void AddCutsceneTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

} // namespace Velkor::Sample
