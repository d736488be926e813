#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "profile/checkpointsteps.h"
#include "samplecontent/atlasbuilder.h"

#include <boost/property_tree/ptree.hpp>

#include <string>
#include <vector>

namespace Velkor::Sample {

// The developer console's backdrop: black, drawn half transparent over the game.
inline const std::string CONSOLE_BACKGROUND = "RESOURCES\\BG\\BG-BLACK";
// The object at the end of the story: ok at it rolls the end credits.
inline const std::string STORY_END = "RESOURCES\\OBJECTS\\STORY-END";
inline const std::string STORY_END_SCRIPT = "scripts/entities/storyend.lua";
// The rooms and cells the developer console's story checkpoints restart the game in, but
// the start room, which is built with the first rooms. The last holds the story's end.
const std::vector<Progress::Restart>& CheckpointRooms();

// The console's backdrop and the story's end object.
void AddCheckpointPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// A plain room for each checkpoint room but the start room, with the floor under the
// checkpoint's cell; the last one holds the story's end object.
void WriteCheckpointRooms(const std::string& root);

// Those rooms in "data/map.json", in a row apart from the others: the far shore's in the
// second world, the rest in the first.
void AddCheckpointRoomsToMap(boost::property_tree::ptree& worlds);

// The quests the checkpoints unlock, in "quests.json", and their texts in both packs.
void AddCheckpointQuests(boost::property_tree::ptree& quests);
void AddCheckpointQuestTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

} // namespace Velkor::Sample
