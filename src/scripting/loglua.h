#pragma once

#include "core/logger.h"
#include "scripting/binder.h"

namespace Velkor::Scripting {

// The global `log`: the engine log and stack dumps.
class LogLua {
public:
  static const char className[];
  static const BindingMethod<LogLua> Register[];

  template <Log::Level level>
  int log(lua_State* L) {
    PadArguments(L, 1);
    const std::string text = ToText(L, -1);
    lua_pop(L, 1);
    Log::Write(level, text);
    return 0;
  }
  int stack(lua_State* L);
  int lua(lua_State* L);
};

// The global `system`: time, a random number and the platform name.
class SystemLua {
public:
  static const char className[];
  static const BindingMethod<SystemLua> Register[];

  int time(lua_State* L);
  int rand(lua_State* L);
  int name(lua_State* L);
};

} // namespace Velkor::Scripting
