#pragma once

#include "profile/questdb.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Velkor {

class Profile;

namespace Quests {

struct Objective {
  std::string text;
  bool completed = false;
};

// An unlocked quest joined with its definition.
struct UnlockedQuest {
  std::string id;
  std::string title;
  std::string desc;
  std::vector<Objective> objectives;
  std::vector<std::pair<std::string, std::string>> args;
};

// The quest log's lists. Definitions are read once; the profile is read by every query.
class QuestLog {
public:
  QuestLog(Profile* profile, const std::string& questFile);
  ~QuestLog();

  // Unlocked quests that the quest file does not define are skipped (and logged).
  std::vector<UnlockedQuest> filter(std::function<bool(UnlockedQuest*)>&& keep) const;
  std::vector<UnlockedQuest> activeQuests() const;
  std::vector<UnlockedQuest> completedQuests() const;

private:
  Profile* profile_;
  QuestDB quests_;
};

} // namespace Quests
} // namespace Velkor
