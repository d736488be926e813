#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "samplecontent/hudicons.h"

#include <string>

namespace Velkor::Sample {

// The pedestal in the vault (object type 44 running PEDESTAL_SCRIPT) that hands out the
// compass, the ouroboros, the eye and two keys; the vault's room script sets the bottle.
inline const std::string PEDESTAL = "RESOURCES\\SAMPLE\\PEDESTAL";
inline const std::string PEDESTAL_SCRIPT = "scripts/entities/pedestal.lua";
inline const std::string VAULT_SCRIPT = "scripts/rooms/c03.lua";

// The items page's icons on the HUD sheet: the cycle mark, the menu and map cells, the
// armour levels, the ouroboros, the eye, the key, the compass (usable and not) and the
// pieces of the equip cycle's arrows.
void AddInventoryIcons(IconDrawings& icons);
// The pedestal and the pictures of the keys it gives.
void AddInventoryPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);
// The items page's texts, appended to both packs.
void AddInventoryTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

} // namespace Velkor::Sample
