#pragma once

#include "resources/dialogscript.h"
#include "scripting/binder.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {
class ScriptedPlayer;
class EventAggregator;
}

namespace Velkor::Scripting {

class UIHost;

// The global `ui`: the screens scripts open, the boss meters, and the stage requests
// (cutscene, HUD, end credits). Arguments of the wrong kind, dialogue, goods and
// destination tables that do not hold together and pictures the pack lacks are script
// errors naming the method; nothing is queued then.
class UILua {
public:
  static const char className[];
  static const BindingMethod<UILua> Register[];

  // host is null for scripts without a UI (scripted items); events is never null.
  UILua(UIHost* host, ScriptedPlayer* player, EventAggregator* events) : host_(host), player_(player), events_(events) {}

  // Reads the actors table at stack position index and the lines table above it into
  // actor records by name and pieces in order, then pops the top two values. Throws an
  // EngineException naming the entry and key for an empty table, a missing or mistyped
  // key, a piece without lines or a piece whose actor is not in the actors table.
  static void popDialogScript(lua_State* L, std::unordered_map<std::string, IO::ActorDetails>* actors,
                              std::vector<IO::DialogPiece>* pieces, int index);

  int banner(lua_State* L);
  int dialog(lua_State* L);
  // price per point (a number, not negative), actors, lines.
  int healer(lua_State* L);
  // actors, lines, goods: an array of item tables, each with the functions "title",
  // "description", "price", "available", "icon", "icon_na" and "consume" (and maybe
  // "sold_out"); an empty table offers nothing.
  int shop(lua_State* L);
  // An array of {name, level} destinations, each name a travel portal's.
  int portals(lua_State* L);
  // The charm shrine for this script's player.
  int charms(lua_State* L);
  int sign(lua_State* L);
  int letter(lua_State* L);
  int smallLetter(lua_State* L);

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
  // Its profile feeds the banner's live numbers.
  ScriptedPlayer* player_;
  EventAggregator* events_;
};

} // namespace Velkor::Scripting
