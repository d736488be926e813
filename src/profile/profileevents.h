/*
 * Plain structs that describe a change to armour, sword, level state or quests, with levels and
 * quests identified by strings.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Velkor::Event {

struct ArmorChanged {
  int32_t armor = 0;
};

struct SwordChanged {
  int32_t sword = 0;
};

struct LevelStateChanged {
  std::string level;
  int32_t state = 0;
};

struct QuestUnlocked {
  std::string quest;
};

struct ObjectiveCompleted {
  std::string quest;
  bool questDone = false;
};

} // namespace Velkor::Event
