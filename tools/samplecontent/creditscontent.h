#pragma once

#include "content/langwriter.h"
#include "content/levelbuilder.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <boost/property_tree/ptree.hpp>

#include <string>

namespace Velkor::Sample {

// The room the game goes on to after the end credits, and the shrine whose stone shows
// them (reached through a gate in the market).
inline const std::string ENDING_LEVEL = "town-1/ending.level";
inline const std::string END_SHRINE_LEVEL = "town-1/endshrine.level";
inline const std::string END_STONE = "RESOURCES\\OBJECTS\\END-STONE";
inline const std::string END_STONE_SCRIPT = "scripts/entities/endstone.lua";

// The end-of-game statistics' eight icons, the reward's bun and the end stone.
void AddCreditsPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);
// The credits' headings, the statistics' texts, ranks and titles, and the death screen's
// hints, appended to both packs.
void AddCreditsTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);
// The gate to the end shrine, its top-left corner at cell (x, y) of a room being built.
void PlaceEndShrineGate(Content::LevelBuilder& room, float x, float y);
// The level files of the end shrine and the ending room; the shrine's gate leads back to
// returnLevel at grid (returnX, returnY).
void WriteEndRooms(const std::string& root, const std::string& returnLevel, float returnX, float returnY);
// The end shrine and the ending room in the first world of "data/map.json", west of the
// market, each a screen wide.
void AddEndRoomsToMap(boost::property_tree::ptree& world);

} // namespace Velkor::Sample
