// The sample content the developer console needs: its backdrop, and for every story
// checkpoint a room with floor under the checkpoint's cell, on the map, with its quests.
#include <gtest/gtest.h>

#include "profile/checkpointsteps.h"
#include "profile/profile.h"
#include "profile/questdb.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "support/tempdir.h"
#include "world/binaryloader.h"
#include "worlddata/mapreader.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Velkor {
namespace {

class CheckpointContentTest : public ::testing::Test {
protected:
  // The tests open files by relative path, so the working directory has to be set before a test
  // body runs; gtest builds a new fixture for each test.
  Tests::ScopedCwd cwd_{DUSK_SAMPLE_CONTENT};
};

TEST_F(CheckpointContentTest, ThePackHoldsTheConsolesBlackBackdrop) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  EXPECT_EQ(1u, atlas->resourceIndex().count("RESOURCES\\BG\\BG-BLACK"));
}

TEST_F(CheckpointContentTest, EveryCheckpointRoomHasFloorUnderItsCellAndIsOnTheMap) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  ResourceIndex index = atlas->resourceIndex();
  SurfaceComposer composer(atlas.get(), COMPOSER_HEADLESS);
  // The loader gets pointers to the composer and the index, so both are declared before it and
  // outlive it.
  BinaryLoader loader(&composer, &index);
  const Map::MapReader map(Map::MAP_FILE);
  // The rooms and cells the console's story checkpoints restart in.
  const std::vector<Progress::Restart> restarts = Progress::Restarts();
  ASSERT_FALSE(restarts.empty());
  const std::string& last = restarts.back().level;
  std::string storyEndScript;
  for (const Progress::Restart& at : restarts) {
    // The search starts and ends at position 0, which makes it a prefix test: rooms under ardur/
    // belong to world 1, the others to world 0.
    const int world = at.level.rfind("ardur/", 0) == 0 ? 1 : 0;
    EXPECT_EQ(1u, map.rooms(world).count(at.level)) << at.level;
    SurfaceLayout room = loader.load(at.level, 0);
    bool floor = false;
    for (Surface* surface : room.surfaces) {
      const auto [gx, gy] = surface->translationGrid();
      const auto found = room.properties.find(surface->atlasKey);
      const bool solid = found != room.properties.end() && found->second.resolve;
      // A solid surface counts when it lies one column left of the checkpoint's x, give or take
      // half a cell, and less than six rows below its y. For a checkpoint at (10, 8) that means gx
      // between 8.5 and 9.5 and gy between 2 and 8, limits excluded.
      floor = floor || (solid && std::fabs(gx + 1.0f - static_cast<float>(at.x)) < 0.5f && gy < at.y && gy > at.y - 6);
      // If several surfaces of the last room carry a script, the last one visited is kept.
      if (!surface->script().empty() && at.level == last) storyEndScript = surface->script();
    }
    EXPECT_TRUE(floor) << at.level;
    // The checks in this loop use EXPECT, which does not return, so a room without floor is still
    // freed.
    FreeSurfaces(room);
  }
  // The last checkpoint's room holds the object that rolls the end credits.
  ASSERT_FALSE(storyEndScript.empty());
  // A script that cannot be opened leaves the text empty, and the search below then fails with its
  // path.
  std::ifstream script(storyEndScript);
  std::stringstream text;
  text << script.rdbuf();
  EXPECT_NE(text.str().find("ui:endCredits()"), std::string::npos) << storyEndScript;
}

TEST_F(CheckpointContentTest, TheQuestsTheCheckpointsUnlockAreDefined) {
  const Quests::QuestDB quests(ProfileConst::QUEST_FILE);
  for (const char* id : {"MAIN_QUEST_1", "MAIN_QUEST_2", "MAIN_QUEST_3", "MAIN_QUEST_4", "MAIN_QUEST_5", "MAIN_QUEST_6",
                         "ITEM_QUEST_GAUNTLET", "ITEM_QUEST_GAUNTLET_2", "ITEM_QUEST_GAUNTLET_3",
                         "ITEM_QUEST_GAUNTLET_4", "ITEM_QUEST_GAUNTLET_5", "ITEM_QUEST_GAUNTLET_6", "BOOK_QUEST",
                         "GRAVEYARD_QUEST_1", "MAIN_QUEST_VOZADIDER_1"})
    EXPECT_TRUE(quests.questExist(id)) << id;
  EXPECT_EQ(quests.getQuest("MAIN_QUEST_4").objectives.size(), 4u) << "one per orb";
}

} // namespace
} // namespace Velkor
