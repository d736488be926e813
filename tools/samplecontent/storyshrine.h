#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <string>

namespace Velkor::Sample {

// The story shrine: a room behind a second door of the vault whose book tells the story
// with ok.
inline const std::string STORY_SHRINE_LEVEL = "shrine/book.level";
inline const std::string STORY_BOOK = "RESOURCES\\OBJECTS\\STORY-BOOK";
inline const std::string STORY_BOOK_SCRIPT = "scripts/entities/storybook.lua";
inline const std::string STORY_SHRINE_SCRIPT = "scripts/rooms/book.lua";
// The doors between the vault and the shrine.
inline const std::string VAULT_SHRINE_DOOR = "c03-shrine-door";
inline const std::string STORY_SHRINE_DOOR = "book-door";
// The shrine is one screen of columns; its door stands in this one, counted from its left.
constexpr int STORY_SHRINE_COLUMNS = 25;
constexpr int STORY_SHRINE_DOOR_COLUMN = 3;

void AddStoryShrinePictures(AtlasBuilder& atlas, Content::ResourcePack& pack);
// The shrine's level file; the vault's door to it is placed with the vault.
void WriteStoryShrine(const std::string& root);

} // namespace Velkor::Sample
