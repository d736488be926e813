#include "scripting/uilua.h"

#include "app/eventaggregator.h"
#include "app/events.h"
#include "app/exceptions.h"
#include "app/logger.h"
#include "scripting/uihost.h"

namespace Velkor::Scripting {

const char UILua::className[] = "ui";
const BindingMethod<UILua> UILua::Register[] = {
    {"banner", &UILua::notAvailable},
    {"dialog", &UILua::notAvailable},
    {"healer", &UILua::notAvailable},
    {"charms", &UILua::notAvailable},
    {"portals", &UILua::notAvailable},
    {"shop", &UILua::notAvailable},
    {"sign", &UILua::notAvailable},
    {"letter", &UILua::notAvailable},
    {"smallLetter", &UILua::notAvailable},
    {"initBossMeter", &UILua::initBossMeter},
    {"reduceBossMeter", &UILua::reduceBossMeter},
    {"setBossMeter", &UILua::setBossMeter},
    {"bossMeterValue", &UILua::bossMeterValue},
    {"hasBossMeter", &UILua::hasBossMeter},
    {"clearBossMeters", &UILua::clearBossMeters},
    {"cutscene", &UILua::cutscene},
    {"hideHud", &UILua::hideHud},
    {"showHud", &UILua::showHud},
    {"endCredits", &UILua::endCredits},
    {"yesNoDialog", &UILua::yesNoDialog},
    {nullptr, nullptr},
};

namespace {

// Pops the int on top, truncated toward zero.
int PopInt(lua_State* L) {
  const int value = ToInt(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return value;
}

std::string PopText(lua_State* L) {
  std::string text = ToText(L, -1);
  lua_pop(L, 1);
  return text;
}

} // namespace

UIHost& UILua::host() const {
  if (host_ == nullptr) throw EngineException("ui is not available to this script");
  return *host_;
}

bool UILua::existingMeter(lua_State* L, const char* method, std::string* name) const {
  *name = PopText(L);
  if (host().hasBossMeter(*name)) return true;
  Log::Write(Log::error, std::string("ui:") + method + " found no boss meter named '" + *name + "'");
  return false;
}

int UILua::initBossMeter(lua_State* L) {
  PadArguments(L, 2);
  const int max = PopInt(L);
  const std::string name = PopText(L);
  host().pushBossMeter(name, max);
  return 0;
}

int UILua::reduceBossMeter(lua_State* L) {
  PadArguments(L, 2);
  const int amount = PopInt(L);
  std::string name;
  if (existingMeter(L, "reduceBossMeter", &name)) host().reduceBossMeter(name, amount);
  return 0;
}

int UILua::setBossMeter(lua_State* L) {
  PadArguments(L, 2);
  const int value = PopInt(L);
  std::string name;
  if (existingMeter(L, "setBossMeter", &name)) host().setBossMeter(name, value);
  return 0;
}

int UILua::bossMeterValue(lua_State* L) {
  PadArguments(L, 1);
  std::string name;
  const int value = existingMeter(L, "bossMeterValue", &name) ? host().bossMeterValue(name) : 0;
  lua_pushnumber(L, value);
  return 1;
}

int UILua::hasBossMeter(lua_State* L) {
  PadArguments(L, 1);
  const std::string name = PopText(L);
  lua_pushboolean(L, host().hasBossMeter(name));
  return 1;
}

int UILua::clearBossMeters(lua_State*) {
  host().clearBossMeters();
  return 0;
}

int UILua::cutscene(lua_State*) {
  events_->publish(Event::StartCutscene{});
  return 0;
}

int UILua::hideHud(lua_State*) {
  events_->publish(Event::HideHud{});
  return 0;
}

int UILua::showHud(lua_State*) {
  events_->publish(Event::ShowHud{});
  return 0;
}

int UILua::endCredits(lua_State*) {
  events_->publish(Event::ShowEndCredits{});
  return 0;
}

// The callback is checked and taken first (popping it), then the question under it.
int UILua::yesNoDialog(lua_State* L) {
  UIHost& ui = host();
  PadArguments(L, 2);
  if (lua_type(L, -1) != LUA_TFUNCTION)
    throw EngineException(std::string("ui:yesNoDialog called with unexpected value of type (") +
                          luaL_typename(L, -1) + ") as param #2");
  std::shared_ptr<LuaFunction> answer = TakeFunction(L);
  const int type = lua_type(L, -1);
  if (type != LUA_TSTRING && type != LUA_TNUMBER)
    throw EngineException(std::string("ui:yesNoDialog called with unexpected value of type (") +
                          lua_typename(L, type) + ") as param #1");
  const std::string question = PopText(L);
  ui.yesNoDialog(question, std::move(answer));
  return 0;
}

} // namespace Velkor::Scripting
