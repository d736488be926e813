#pragma once

#include "scripting/luastack.h"

#include <exception>
#include <lua.hpp>
#include <string>

namespace Velkor {

// One entry of a binding class's Register table; the table ends with a null name.
template <typename T>
struct BindingMethod {
  const char* name;
  int (T::*method)(lua_State*);
};

// The native function behind every method of every global binding table. Each
// closure carries its method index and its binding object. A call must pass the
// binding's own table first (the colon form); anything else is reported as a dot
// call, so a member function never runs on an object of another class.
template <typename T>
struct Binder {
  static int thunk(lua_State* L) {
    const int index = static_cast<int>(lua_tonumber(L, lua_upvalueindex(1)));
    T* object = static_cast<T*>(lua_touserdata(L, lua_upvalueindex(2)));
    const BindingMethod<T>& entry = T::Register[index];
    if (!calledOnOwnTable(L, object)) {
      const std::string cls = T::className;
      Scripting::ReportError(L, "Did you mean '" + cls + ":" + entry.name + "(...)' instead of '" + cls + "." +
                                    entry.name + "(...)'?");
    }
    // The Lua error is raised outside the handler: LuaJIT turns an exception that
    // crosses a protected call into a bare "C++ exception".
    std::string failure;
    try {
      return (object->*entry.method)(L);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    Scripting::ReportError(L, failure);
  }

  // Makes the global table className with key 0 holding the object and one closure per method.
  static void install(lua_State* L, T* object) {
    lua_createtable(L, 0, 0);
    lua_pushnumber(L, 0);
    lua_pushlightuserdata(L, object);
    lua_settable(L, -3);
    for (int i = 0; T::Register[i].name != nullptr; ++i) {
      lua_pushnumber(L, i);
      lua_pushlightuserdata(L, object);
      lua_pushcclosure(L, &Binder<T>::thunk, 2);
      lua_setfield(L, -2, T::Register[i].name);
    }
    lua_setfield(L, LUA_GLOBALSINDEX, T::className);
  }

private:
  static bool calledOnOwnTable(lua_State* L, T* object) {
    if (lua_type(L, 1) != LUA_TTABLE) return false;
    lua_rawgeti(L, 1, 0);
    const bool own = lua_touserdata(L, -1) == object;
    lua_pop(L, 1);
    return own;
  }
};

namespace Scripting {

// The body of every method whose engine side is still missing: a clear script error.
template <typename T>
int NotAvailableYet(lua_State* L) {
  const int index = static_cast<int>(lua_tonumber(L, lua_upvalueindex(1)));
  ReportError(L, std::string("'") + T::className + ":" + T::Register[index].name + "' is not available yet");
}

} // namespace Scripting
} // namespace Velkor
