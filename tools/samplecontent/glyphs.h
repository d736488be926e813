#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "samplecontent/unifont.h"

#include <set>

namespace Velkor::Sample {

// Every code point that the fonts and the button glyphs draw.
std::set<uint32_t> GlyphCodePoints();

// The two fonts (one glyph track per character the text renderer knows) and the
// keyboard and gamepad glyph sets (a labelled key cap for every glyph track the
// input overlay can ask for).
void AddGlyphResources(const HexFont& font, AtlasBuilder& atlas, Content::ResourcePack& pack);

} // namespace Velkor::Sample
