/*
 * Gives the profile tests a temporary folder with map, area and quest data and a place for save
 * slots. SetUp writes the data, enters the folder and points ProfileApi at it, so a test can open
 * slots by relative file names and then check the bytes that reached the disk. Tests rely on the
 * exact rooms, transitions and objective counts in the three JSON texts.
 */
#pragma once

#include "core/utf8.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "support/tempdir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Velkor::Tests {

// Two worlds; town-1 has four rooms in world 0.
inline const char* const MAP_JSON = R"({
  // comments are allowed in data files
  "worlds": [
    {
      "town-1/town-1-square.level": {"placement": 0, "x": 0, "y": 0, "width": 2, "height": 1},
      "town-1/a.level": {"placement": 0, "x": 2, "y": 0, "width": 1, "height": 1},
      "town-1/b.level": {"placement": 0, "x": 3, "y": 0, "width": 1, "height": 1},
      "town-1/ending.level": {"placement": 1, "x": 4, "y": 0, "width": 1, "height": 1},
      "dark-mine/m1.level": {"placement": 0, "x": 0, "y": 5, "width": 1, "height": 1},
      "poison/poison-01.level": {"placement": 0, "x": 0, "y": 9, "width": 1, "height": 1}
    },
    {
      "ardur/a1.level": {"placement": 0, "x": 0, "y": 0, "width": 1, "height": 1}
    }
  ]
})";

// town-1 lists ending.level as a transition, which the slot info test reads back. dark-mine and
// ardur have no entry here, though the map has a room for each.
inline const char* const CONFIG_JSON = R"({
  "areas": {
    "town-1": {"name": "area.town-1", "banner": "banner.town-1", "town": true,
               "transitions": ["ending.level"], "map_color": {"r": 10, "g": 20, "b": 30}},
    "poison": {"name": "area.poison", "banner": "banner.poison", "world": "1"}
  },
  "config": {"default": {"name": "area.unknown", "banner": "banner.unknown",
                         "map_color": {"r": 1, "g": 2, "b": 3},
                         "map_highlight": {"r": 4, "g": 5, "b": 6}}}
})";

// MAIN_QUEST_1 has two objectives and NO_OBJECTIVES none, so tests can tell a count of recorded
// objectives from a check of each one.
inline const char* const QUESTS_JSON = R"({
  "MAIN_QUEST_1": {"title": "q1.title", "desc": "q1.desc", "objectives": ["q1.o0", "q1.o1"],
                   "args": {"who": "Ann"}},
  "NO_OBJECTIVES": {"title": "q2.title"},
  "GRAVEYARD_QUEST_1": {"title": "q3.title", "objectives": ["q3.o0"]}
})";

// A working folder holding the three data files, with the save folder pointed at it.
class ProfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir.write("data/map.json", MAP_JSON);
    dir.write("data/config.json", CONFIG_JSON);
    dir.write("quests.json", QUESTS_JSON);
    // The working folder has to change before the configuration is named below, since that path is
    // relative.
    cwd = std::make_unique<ScopedCwd>(dir.path());
    ProfileApi::UsePath(Utf8::ToWide(dir.path()));
    ProfileApi::UseConfiguration("data/config.json");
  }

  void TearDown() override {
    ProfileApi::ClearConfiguration();
    cwd.reset();
  }

  // Slot one as the game opens it: written at once when new.
  static Profile openSlot() { return Profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true); }

  // Slots count from zero here and from one in file names: slot 0 is profile1.bin.
  static std::string slotName(int slot) { return "profile" + std::to_string(slot + 1) + ".bin"; }
  bool slotExists(int slot) const { return std::ifstream(dir.file(slotName(slot))).good(); }
  std::string slotBytes(int slot) const { return dir.read(slotName(slot)); }

  // Declared before cwd and so destroyed after it: the folder outlives the object that made it the
  // working folder.
  TempDir dir;
  std::unique_ptr<ScopedCwd> cwd;
};

} // namespace Velkor::Tests
