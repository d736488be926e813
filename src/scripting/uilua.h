#pragma once

#include "scripting/binder.h"

#include <string>

namespace Velkor {
class ScriptedPlayer;
class EventAggregator;
}

namespace Velkor::Scripting {

class UIHost;

// The global `ui`: the screens scripts open, the boss meters, and the stage requests
// (cutscene, HUD, end credits). The screens whose engine side has not landed yet raise
// a script error that names the method.
class UILua {
public:
  static const char className[];
  static const BindingMethod<UILua> Register[];

  // host is null for scripts without a UI (scripted items); events is never null.
  UILua(UIHost* host, ScriptedPlayer* player, EventAggregator* events) : host_(host), player_(player), events_(events) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<UILua>(L); }

  int initBossMeter(lua_State* L);
  int reduceBossMeter(lua_State* L);
  int setBossMeter(lua_State* L);
  int bossMeterValue(lua_State* L);
  int hasBossMeter(lua_State* L);
  int clearBossMeters(lua_State* L);
  int cutscene(lua_State* L);
  int hideHud(lua_State* L);
  int showHud(lua_State* L);
  int endCredits(lua_State* L);
  int yesNoDialog(lua_State* L);

private:
  UIHost& host() const;
  // Pops the meter name; false (after logging an error naming the method and the
  // meter) when there is no such meter.
  bool existingMeter(lua_State* L, const char* method, std::string* name) const;

  UIHost* host_;
  // The screens that act for the player take it when they land.
  [[maybe_unused]] ScriptedPlayer* player_;
  EventAggregator* events_;
};

} // namespace Velkor::Scripting
