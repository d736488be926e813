/*
 * Lets Lua scripts unlock quests, complete objectives and ask about progress in the running save
 * slot. Each method fetches the slot first, then pops its arguments last one first and passes them
 * to Profile; completed instead searches a QuestLog built from the slot and the quest file.
 */
#include "scripting/questlua.h"

#include "profile/profile.h"
#include "profile/questlog.h"
#include "scripting/luaargs.h"
#include "scripting/requiredobject.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Velkor::Scripting {

using namespace Arg;

const char QuestLua::className[] = "quest";
const BindingMethod<QuestLua> QuestLua::Register[] = {
    {"completeObjective", &QuestLua::completeObjective},
    {"questUnlocked", &QuestLua::questUnlocked},
    {"objectivesCompleted", &QuestLua::objectivesCompleted},
    {"completed", &QuestLua::completed},
    {"unlock", &QuestLua::unlock},
    {nullptr, nullptr},
};

Profile& QuestLua::profile(lua_State* L) const { return RequiredObject<QuestLua>(L, profile_, "a profile"); }

int QuestLua::completeObjective(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 2);
  // The objective is the last argument, so it comes off before the quest name.
  const int objective = PopInt(L);
  slot.completeObjective(PopText(L), objective, events_);
  return 0;
}

int QuestLua::questUnlocked(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  return PushBoolean(L, slot.questUnlocked(PopText(L)));
}

// Without a table on top, the slot is asked with an empty list. With one, the list is checked in
// full before the slot sees any of it.
int QuestLua::objectivesCompleted(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  std::vector<int> objectives;
  if (lua_istable(L, -1)) {
    const auto refuse = [] {
      throw EngineException("'quest:objectivesCompleted' needs its objectives as a non-empty list of numbers, "
                            "its second argument");
    };
    // The list is the second argument: the table at stack position 3.
    if (lua_gettop(L) != 3) refuse();
    // The unique_ptr frees the list even when refuse throws further down. Popping the table
    // afterwards leaves the quest name on top for PopText.
    const std::unique_ptr<LuaMember> list(ReadTableFromStack(L, 3));
    lua_pop(L, 1);
    if (!list->is(LuaTypeInfo::ARRAY) || list->array().empty()) refuse();
    for (const LuaMember* item : list->array()) {
      // One bad entry refuses the whole list: {1, "a"} throws and is not cut down to {1}.
      if (item == nullptr || !item->is(LuaTypeInfo::NUMBER)) refuse();
      objectives.push_back(ToInt(item->number()));
    }
  }
  return PushBoolean(L, slot.objectivesCompleted(PopText(L), objectives));
}

// Builds a new QuestLog on each call, so the answer follows the slot's present state. A quest that
// is not among the completed ones, unknown names included, gives false.
int QuestLua::completed(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  const std::string quest = PopText(L);
  const std::vector<Quests::UnlockedQuest> done = Quests::QuestLog(&slot, questFile_).completedQuests();
  return PushBoolean(L, std::any_of(done.begin(), done.end(),
                                    [&quest](const Quests::UnlockedQuest& q) { return q.id == quest; }));
}

int QuestLua::unlock(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  slot.unlockQuest(PopText(L), events_);
  return 0;
}

} // namespace Velkor::Scripting
