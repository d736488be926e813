/*
 * Builds the quest log by joining the ids unlocked in the profile with their definitions and the
 * profile's status for each objective. The active and completed lists are two predicates run
 * through filter, so every query rebuilds its quests from the profile.
 */
#include "profile/questlog.h"

#include "core/logger.h"
#include "profile/profile.h"

#include <algorithm>

namespace Velkor::Quests {

namespace {
// A quest without objectives counts as done, since all_of is true for an empty range.
bool AllDone(const UnlockedQuest& quest) {
  return std::all_of(quest.objectives.begin(), quest.objectives.end(),
                     [](const Objective& objective) { return objective.completed; });
}
} // namespace

QuestLog::QuestLog(Profile* profile, const std::string& questFile) : profile_(profile), quests_(questFile) {}

QuestLog::~QuestLog() = default;

std::vector<UnlockedQuest> QuestLog::filter(std::function<bool(UnlockedQuest*)>&& keep) const {
  std::vector<UnlockedQuest> result;
  for (const std::string& id : profile_->unlockedQuestIDs()) {
    // A save may name a quest that the quest file no longer has; it has nothing to show.
    if (!quests_.questExist(id)) {
      Log::Write(Log::warn, "Skipping unlocked quest without a definition (" + id + ")");
      continue;
    }
    const Quest definition = quests_.getQuest(id);
    UnlockedQuest quest;
    // The objective's position in the definition is its index in the profile, so reordering a
    // quest's objectives reassigns saved progress.
    for (std::size_t n = 0; n < definition.objectives.size(); ++n)
      quest.objectives.push_back(Objective{definition.objectives[n], profile_->objectiveStatus(id, static_cast<int>(n))});
    quest.id = id;
    quest.title = definition.title;
    quest.desc = definition.desc;
    quest.args.assign(definition.args.begin(), definition.args.end());
    // The predicate gets the finished quest by pointer, and any change it makes ends up in the
    // result.
    if (keep(&quest)) result.push_back(std::move(quest));
  }
  return result;
}

std::vector<UnlockedQuest> QuestLog::activeQuests() const {
  return filter([](UnlockedQuest* quest) { return !AllDone(*quest); });
}

std::vector<UnlockedQuest> QuestLog::completedQuests() const {
  return filter([](UnlockedQuest* quest) { return AllDone(*quest); });
}

} // namespace Velkor::Quests
