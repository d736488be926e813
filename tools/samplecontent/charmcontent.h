#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <string>

namespace Velkor::Sample {

// The charm shrine (object type 44 running CHARM_SHRINE_SCRIPT: ok at it opens the charm
// window); it stands in the cavern, whose room script unlocks a few charms.
inline const std::string CHARM_SHRINE = "RESOURCES\\OBJECTS\\CHARM-SHRINE";
inline const std::string CHARM_SHRINE_SCRIPT = "scripts/entities/charmshrine.lua";
// The shrine's column in the cavern, on the floor.
constexpr int CHARM_SHRINE_COLUMN = 5;

// The charm icons (tracks "default" and "flat"), the equipped frame, the armour levels'
// icon of the augmentations page, its bullet and check box, and the shrine.
void AddCharmPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);
// The texts of the charm window and the charms and augmentations pages, in both packs.
void AddCharmTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

} // namespace Velkor::Sample
