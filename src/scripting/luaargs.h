#pragma once

#include "scripting/luastack.h"

#include <lua.hpp>
#include <string>
#include <utility>

// Reading a binding method's arguments from the top of the stack, the last one first,
// popping each as it is read.
namespace Velkor::Scripting::Arg {

inline float PopFloat(lua_State* L) {
  const float value = static_cast<float>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return value;
}

inline int PopInt(lua_State* L) {
  const int value = ToInt(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return value;
}

inline bool PopBoolean(lua_State* L) {
  const bool value = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return value;
}

inline std::string PopText(lua_State* L) {
  std::string value = ToText(L, -1);
  lua_pop(L, 1);
  return value;
}

// The last argument of a method that takes one: nil, read as above, when the call passed none.
inline float LastFloat(lua_State* L) {
  PadArguments(L, 1);
  return PopFloat(L);
}

inline int LastInt(lua_State* L) {
  PadArguments(L, 1);
  return PopInt(L);
}

inline bool LastBoolean(lua_State* L) {
  PadArguments(L, 1);
  return PopBoolean(L);
}

inline std::string LastText(lua_State* L) {
  PadArguments(L, 1);
  return PopText(L);
}

// The two arguments of a method that takes a pair, in the order the script passed them.
inline std::pair<float, float> LastFloatPair(lua_State* L) {
  PadArguments(L, 2);
  const float second = PopFloat(L);
  const float first = PopFloat(L);
  return {first, second};
}

inline int PushBoolean(lua_State* L, bool value) {
  lua_pushboolean(L, value ? 1 : 0);
  return 1;
}

inline int PushNumber(lua_State* L, double value) {
  lua_pushnumber(L, value);
  return 1;
}

inline int PushPair(lua_State* L, float a, float b) {
  lua_pushnumber(L, a);
  lua_pushnumber(L, b);
  return 2;
}

} // namespace Velkor::Scripting::Arg
