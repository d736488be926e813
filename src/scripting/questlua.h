#pragma once

#include "scripting/binder.h"

#include <string>

namespace Velkor {
class Profile;
class EventAggregator;
}

namespace Velkor::Scripting {

// The global `quest`: quests and objectives.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class QuestLua {
public:
  static const char className[];
  static const BindingMethod<QuestLua> Register[];

  QuestLua(Profile* profile, EventAggregator* events, std::string questFile)
      : profile_(profile), events_(events), questFile_(std::move(questFile)) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<QuestLua>(L); }

private:
  Profile* profile_;
  EventAggregator* events_;
  std::string questFile_;
};

} // namespace Velkor::Scripting
