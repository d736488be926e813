#pragma once

#include "scripting/binder.h"

#include <string>

namespace Velkor {
class Profile;
class EventAggregator;
}

namespace Velkor::Scripting {

// The global `quest`: quests and objectives of the running save slot. A script made
// without a profile gets an error naming the method it called.
class QuestLua {
public:
  static const char className[];
  static const BindingMethod<QuestLua> Register[];

  QuestLua(Profile* profile, EventAggregator* events, std::string questFile)
      : profile_(profile), events_(events), questFile_(std::move(questFile)) {}

  int completeObjective(lua_State* L);
  int questUnlocked(lua_State* L);
  // An objective list must be a non-empty array of numbers.
  int objectivesCompleted(lua_State* L);
  int completed(lua_State* L);
  int unlock(lua_State* L);

private:
  Profile& profile(lua_State* L) const;

  Profile* profile_;
  EventAggregator* events_;
  std::string questFile_;
};

} // namespace Velkor::Scripting
