/*
 * Turns the game's list of restart points into sample rooms, map entries, quests and their texts.
 * CheckpointRooms supplies the same list to the level writer and the map, so each room written
 * also gets a place on the map. The quest data and the quest texts both walk STORY_QUESTS and
 * build their keys with KeyOf, which is what makes the keys in one match the rows in the other.
 */
#include "samplecontent/checkpointrooms.h"

#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "samplecontent/painter.h"
#include "samplecontent/pictures.h"
#include "samplecontent/sheet.h"
#include "samplecontent/walledroom.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace Velkor::Sample {

namespace {

using boost::property_tree::ptree;

constexpr int CELL = 16;

// The quests the checkpoints unlock, with as many objectives as they complete.
struct StoryQuest {
  const char* id;
  // Sets how many objective keys are made and how many texts are written for them.
  int objectives;
};

// The order gives the chapter numbers: MAIN_QUEST_1 is chapter 1 and MAIN_QUEST_VOZADIDER_1
// chapter 15, so a quest put in the middle renumbers those after it.
const StoryQuest STORY_QUESTS[] = {
    {"MAIN_QUEST_1", 1},          {"MAIN_QUEST_2", 1},          {"MAIN_QUEST_3", 1},
    {"MAIN_QUEST_4", 4},          {"MAIN_QUEST_5", 1},          {"MAIN_QUEST_6", 1},
    {"ITEM_QUEST_GAUNTLET", 1},   {"ITEM_QUEST_GAUNTLET_2", 1}, {"ITEM_QUEST_GAUNTLET_3", 2},
    {"ITEM_QUEST_GAUNTLET_4", 1}, {"ITEM_QUEST_GAUNTLET_5", 1}, {"ITEM_QUEST_GAUNTLET_6", 1},
    {"BOOK_QUEST", 1},            {"GRAVEYARD_QUEST_1", 4},     {"MAIN_QUEST_VOZADIDER_1", 3},
};

// MAIN_QUEST_1 becomes quest.main_quest_1. The lambda takes an unsigned char because tolower is
// undefined for negative values.
std::string KeyOf(const std::string& id) {
  std::string key = id;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return "quest." + key;
}

} // namespace

const std::vector<Progress::Restart>& CheckpointRooms() {
  // Built on the first call and kept for the whole run, so references into it stay valid.
  static const std::vector<Progress::Restart> rooms = [] {
    std::vector<Progress::Restart> all = Progress::Restarts();
    // Drops the start room, which must come first in the list. The list must hold at least two
    // entries: erasing from an empty one is undefined, and WriteCheckpointRooms calls back() on
    // what remains.
    all.erase(all.begin());
    return all;
  }();
  return rooms;
}

void AddCheckpointPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddPicture(CONSOLE_BACKGROUND, Content::Image::Filled(CELL, CELL, 0, 0, 0, 255), atlas, pack);

  Sheet end;
  Content::Image frame = Content::Image::Filled(CELL, 2 * CELL, 0, 0, 0, 0);
  Painter painter(frame);
  painter.fill(3, 20, 10, 12, Rgba{90, 80, 110});
  painter.fill(5, 6, 6, 14, Rgba{240, 220, 140});
  painter.frame(3, 20, 10, 12, Rgba{40, 30, 60});
  end.frameHeight = 2 * CELL;
  // The frame is moved into the sheet here, so all painting on it has to come first.
  end.addFrame("default", std::move(frame));
  SurfaceProperty scripted;
  scripted.type = 38;
  scripted.script = STORY_END_SCRIPT;
  AddSheet(STORY_END, end, scripted, atlas, pack);
}

void WriteCheckpointRooms(const std::string& root) {
  const std::string& last = CheckpointRooms().back().level;
  for (const Progress::Restart& at : CheckpointRooms()) {
    // A screen around the checkpoint's cell, its floor two rows below the cell.
    Content::LevelBuilder room = WalledRoom(at.level, at.x - 12, at.x + 12, at.y - 4, at.y + 10, at.y + 10);
    // The story's end stands against a wall, where walking right always stops.
    if (at.level == last) {
      // One cell by two matches the 16 x 32 picture, and the wall of five tiles stands in the very
      // next column.
      room.place(STORY_END, static_cast<float>(at.x + 4), static_cast<float>(at.y - 1), 1.0f, 2.0f);
      for (int y = at.y - 2; y <= at.y + 2; ++y) room.place(STONE_TILE, static_cast<float>(at.x + 5), static_cast<float>(y));
    }
    Content::WriteLevel(root, room.data.levelName, 0, room.data);
    // The room a later checkpoint has changed is read in its changed state.
    if (at.level == "duskspire/duskspire-15-orb.level") Content::WriteLevel(root, room.data.levelName, 1, room.data);
  }
}

void AddCheckpointRoomsToMap(ptree& worlds) {
  // The tree must already hold at least two worlds, the far shore's second.
  ptree& first = worlds.front().second;
  ptree& farShore = std::next(worlds.begin())->second;
  int near = 0, far = 0;
  for (const Progress::Restart& at : CheckpointRooms()) {
    const bool onFarShore = at.level.rfind("ardur/", 0) == 0;
    // Appended with push_back below because put would read the dot in a level name as a path
    // separator.
    ptree room;
    room.put("placement", 0);
    // Only the chosen branch advances its counter, so each row stays unbroken: 80, 120 on the far
    // shore and -480, -440 elsewhere. The step equals the width, so neighbours touch without
    // overlapping.
    room.put("x", onFarShore ? 80 + 40 * far++ : -480 + 40 * near++);
    room.put("y", onFarShore ? 0 : -96);
    room.put("width", 40);
    room.put("height", 24);
    (onFarShore ? farShore : first).push_back({at.level, room});
  }
}

void AddCheckpointQuests(ptree& quests) {
  for (const StoryQuest& quest : STORY_QUESTS) {
    const std::string key = KeyOf(quest.id);
    ptree entry;
    entry.put("title", key + ".title");
    entry.put("desc", key + ".desc");
    // Children with empty names are how a property tree holds a JSON array.
    ptree objectives;
    for (int i = 0; i < quest.objectives; ++i)
      objectives.push_back({"", ptree(key + ".objective-" + std::to_string(i))});
    entry.add_child("objectives", objectives);
    quests.push_back({quest.id, entry});
  }
}

void AddCheckpointQuestTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  int chapter = 1;
  for (const StoryQuest& quest : STORY_QUESTS) {
    const std::string key = KeyOf(quest.id);
    const std::string number = std::to_string(chapter++);
    english.emplace_back(key + ".title", "Chapter " + number);
    swedish.emplace_back(key + ".title", "Kapitel " + number);
    english.emplace_back(key + ".desc", "A part of the long way up.");
    swedish.emplace_back(key + ".desc", "En del av den långa vägen upp.");
    for (int i = 0; i < quest.objectives; ++i) {
      // Keys count from 0 but the reader sees steps from 1, so objective-0 reads "Step 1".
      english.emplace_back(key + ".objective-" + std::to_string(i), "Step " + std::to_string(i + 1));
      swedish.emplace_back(key + ".objective-" + std::to_string(i), "Steg " + std::to_string(i + 1));
    }
  }
}

} // namespace Velkor::Sample
