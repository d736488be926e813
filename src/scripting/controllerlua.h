/*
 * Declares the script binding that forwards virtual input to the player and publishes menu lock
 * events.
 */
#pragma once

#include "scripting/binder.h"

namespace Velkor {
class ScriptedPlayer;
class EventAggregator;
}

namespace Velkor::Scripting {

// The global `controller`: virtual input and the menu lock.
class ControllerLua {
public:
  static const char className[];
  static const BindingMethod<ControllerLua> Register[];

  ControllerLua(ScriptedPlayer* player, EventAggregator* events) : player_(player), events_(events) {}

  int press(lua_State* L);
  int release(lua_State* L);
  int hasBit(lua_State* L);
  int lockMenus(lua_State* L);
  int unlockMenus(lua_State* L);

private:
  ScriptedPlayer& player(lua_State* L) const;

  // Not owned and may be null; player() checks it on each use.
  ScriptedPlayer* player_;
  // Not owned; must be non-null before a menu method runs.
  EventAggregator* events_;
};

} // namespace Velkor::Scripting
