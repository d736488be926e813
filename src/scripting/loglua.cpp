/*
 * Gives scripts logging, stack dumps and a few system values; the level methods are instances of
 * one template, so each table entry fixes its level.
 */
#include "scripting/loglua.h"

#include <cstdlib>
#include <ctime>

namespace Velkor::Scripting {

const char LogLua::className[] = "log";
const BindingMethod<LogLua> LogLua::Register[] = {
    {"error", &LogLua::log<Log::error>},
    {"warn", &LogLua::log<Log::warn>},
    {"info", &LogLua::log<Log::info>},
    {"debug", &LogLua::log<Log::debug>},
    {"trace", &LogLua::log<Log::trace>},
    {"stack", &LogLua::stack},
    {"lua", &LogLua::lua},
    {nullptr, nullptr},
};

int LogLua::stack(lua_State* L) {
  LogStackTrace(L);
  return 0;
}

int LogLua::lua(lua_State* L) {
  LogLuaStack(L);
  return 0;
}

const char SystemLua::className[] = "system";
const BindingMethod<SystemLua> SystemLua::Register[] = {
    {"time", &SystemLua::time},
    {"rand", &SystemLua::rand},
    {"name", &SystemLua::name},
    {nullptr, nullptr},
};

int SystemLua::time(lua_State* L) {
  // Whole seconds, so shorter intervals cannot be measured with it.
  lua_pushnumber(L, static_cast<double>(std::time(nullptr)));
  return 1;
}

int SystemLua::rand(lua_State* L) {
  // Where RAND_MAX is 2147483647, as in glibc, both 0 and 1 can occur, so flooring the result
  // times 6 can give 6.
  lua_pushnumber(L, std::rand() / 2147483647.0);
  return 1;
}

int SystemLua::name(lua_State* L) {
  lua_pushstring(L, "pc");
  return 1;
}

} // namespace Velkor::Scripting
