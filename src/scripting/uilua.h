#pragma once

#include "scripting/binder.h"

namespace Velkor {
namespace UI {
class MessagePump;
}
class ScriptedPlayer;
class EventAggregator;
}

namespace Velkor::Scripting {

// The global `ui`: the screens scripts open and the boss meters.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class UILua {
public:
  static const char className[];
  static const BindingMethod<UILua> Register[];

  UILua(UI::MessagePump* pump, ScriptedPlayer* player, EventAggregator* events) : pump_(pump), player_(player), events_(events) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<UILua>(L); }

private:
  UI::MessagePump* pump_;
  ScriptedPlayer* player_;
  EventAggregator* events_;
};

} // namespace Velkor::Scripting
