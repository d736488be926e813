#pragma once

#include "scripting/binder.h"

namespace Velkor {
class Player;
class EventAggregator;
}

namespace Velkor::Scripting {

// The global `controller`: virtual input and the menu lock.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class ControllerLua {
public:
  static const char className[];
  static const BindingMethod<ControllerLua> Register[];

  ControllerLua(Player* player, EventAggregator* events) : player_(player), events_(events) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<ControllerLua>(L); }

private:
  Player* player_;
  EventAggregator* events_;
};

} // namespace Velkor::Scripting
