#pragma once

#include "scripting/binder.h"

namespace Velkor {
class Profile;
class EventAggregator;
}

namespace Velkor::Scripting {

// The global `profile`: the running save slot.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class ProfileLua {
public:
  static const char className[];
  static const BindingMethod<ProfileLua> Register[];

  ProfileLua(Profile* profile, EventAggregator* events) : profile_(profile), events_(events) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<ProfileLua>(L); }

private:
  Profile* profile_;
  EventAggregator* events_;
};

} // namespace Velkor::Scripting
