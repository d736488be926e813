#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <boost/property_tree/ptree.hpp>
#include <string>

namespace Velkor::Sample {

// The sample's own quests beside the main one: the cavern's room script unlocks both
// and ticks the first objective of the lantern quest; the wayfarer's has no objectives.
inline const std::string LANTERN_QUEST = "SIDE_QUEST_LANTERNS";
inline const std::string WAYFARER_QUEST = "SIDE_QUEST_WAYFARER";

// The quest log's check box ("checked", "unchecked") and the pages' bullet point.
void AddQuestPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);
// The quest log's headings and hints and the quests' texts, appended to both packs.
void AddQuestTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);
// The quests above as members of the quest file's root.
void AddQuests(boost::property_tree::ptree& root);

} // namespace Velkor::Sample
