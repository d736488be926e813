// The sample content holds what the death screen, the credits and their statistics show
// and say, and the rooms around the end of the game.
#include <gtest/gtest.h>

#include "resources/atlas.h"
#include "resources/lang.h"
#include "render/surfacecomposer.h"
#include "support/tempdir.h"
#include "world/binaryloader.h"

#include <string>
#include <utility>
#include <vector>

namespace Velkor {
namespace {

class EndContentTest : public ::testing::Test {
protected:
  // Members initialise in the order written, and these depend on it: the directory must be set
  // before the atlas is opened by relative path, and index refers to the map inside the atlas, so
  // it must come after the atlas and not outlive it.
  Tests::ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  std::unique_ptr<Pak::Atlas> atlas = Pak::Atlas::Parse("resources.pak");
  const ResourceIndex& index = atlas->resourceIndex();
};

TEST_F(EndContentTest, ThePackHoldsTheStatisticsIconsWithTheirTracksAndTheBun) {
  // Each icon is paired with the track it must hold; all but the augment use the default one.
  const std::pair<const char*, const char*> icons[] = {
      {"RESOURCES\\INVENTORIAL\\BOOK-32X32", "default"},     {"RESOURCES\\INVENTORIAL\\BOTTLE_32X32", "default"},
      {"RESOURCES\\INVENTORIAL\\AUG_32X32", "armor_augment_1"}, {"RESOURCES\\INVENTORIAL\\MAP_PIECE_32X32", "default"},
      {"RESOURCES\\INVENTORIAL\\UPGRADE_ARROW", "default"},  {"RESOURCES\\INVENTORIAL\\OUROBOROS_32X32", "default"},
      {"RESOURCES\\INVENTORIAL\\HEART_UP32X32", "default"},  {"RESOURCES\\INVENTORIAL\\UPGRADE_BULLET", "default"}};
  for (const auto& [icon, track] : icons) {
    // This is an ASSERT because index.at below would throw on a missing icon.
    ASSERT_EQ(1u, index.count(icon)) << icon;
    bool found = false;
    for (const Track& t : index.at(icon).trackCollection.tracks) found |= t.name == track;
    EXPECT_TRUE(found) << icon << " " << track;
  }
  EXPECT_EQ(1u, index.count("RESOURCES\\SPECIAL\\BUN-32X32"));
}

TEST_F(EndContentTest, BothLanguagesHoldTheCreditsTextsAndTheHintsWithTheirPlaceholders) {
  // Each key carries the placeholders its text must contain. An empty list asks only that the key
  // exists.
  std::vector<std::pair<std::string, std::vector<std::string>>> keys = {
      {"credits.item_collection_rate", {"%rate%"}}, {"credits.number_of_deaths", {"%deaths%"}},
      {"credits.rooms_explored", {"%count%"}},      {"credits.button_help", {"%button%"}},
      {"credits.rank_text", {"%name%", "%adj%", "%rank%"}},
      {"credits.thanks_for_playing", {}},           {"credits.cinnamon_bun", {}},
      {"credits.rank_and_title", {}}};
  for (const char* page : {"by-quorv", "programming", "music-and-sfx", "sprite-artists", "additional-sprites",
                           "concept-art", "marketing-and-operations", "translation", "beta-testers", "open-source"})
    keys.push_back({std::string("main-menu.credits.") + page, {}});
  for (const char* adjective :
       {"invincible", "classic", "undefeated", "resolute", "cautious", "impetuous", "rash", "careless", "suicidal"})
    keys.push_back({std::string("credits.adj.") + adjective, {}});
  for (const char* rank : {"hater_of_items", "ignoramus", "item_dodger", "amateur_collector", "collector",
                           "item_seeker", "hawkeye", "explorer", "serious_explorer", "expert_explorer",
                           "perfect_explorer"})
    keys.push_back({std::string("credits.rank.") + rank, {}});
  // Hints not named here are checked for presence alone. The mark %button% does not match inside
  // %button1%, since the closing percent sign must follow at once, so the numbered marks need
  // their own lists.
  for (int hint = 1; hint <= 45; ++hint) {
    std::vector<std::string> marks;
    if (hint == 20 || hint == 21) marks = {"%button1%", "%button2%"};
    else if (hint == 23) marks = {"%button1%", "%button2%", "%button3%"};
    else if (hint == 1 || hint == 10 || hint == 15 || hint == 16 || hint == 17 || hint == 19 || hint == 42 ||
             hint == 45)
      marks = {"%button%"};
    keys.push_back({"hints.hint-" + std::to_string(hint), marks});
  }
  const Intl::LanguageTable languages = Intl::ReadAllLanguages();
  // Exactly two packs are expected, so adding a language means changing this number.
  ASSERT_EQ(2u, languages.size());
  for (const auto& [code, texts] : languages)
    for (const auto& [key, marks] : keys) {
      // Stopping here keeps texts.at below from throwing, and the message names the language and
      // key.
      ASSERT_EQ(1u, texts.count(key)) << code << " " << key;
      for (const std::string& mark : marks) EXPECT_NE(std::string::npos, texts.at(key).find(mark)) << code << " " << key;
    }
}

TEST_F(EndContentTest, TheEndShrineAndTheEndingRoomLoad) {
  // The loader is given a copy, so whatever it does to the index leaves the fixture's own
  // untouched.
  ResourceIndex resources = index;
  SurfaceComposer composer(atlas.get(), COMPOSER_HEADLESS);
  BinaryLoader loader(&composer, &resources);
  for (const std::string level : {"town-1/endshrine.level", "town-1/ending.level"}) {
    SurfaceLayout room = loader.load(level, 0);
    // The layout must carry the same path that was asked for, area folder included.
    EXPECT_EQ(level, room.levelName);
    EXPECT_FALSE(room.surfaces.empty()) << level;
    // The checks above use EXPECT, so a failing room still gets here and its surfaces are freed.
    FreeSurfaces(room);
  }
}

} // namespace
} // namespace Velkor
