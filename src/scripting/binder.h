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
// closure carries its method, its binding object and the binding's table. A call must
// pass a table holding the object at key 0 first (the colon form), which is almost always
// the binding's own table, recognised by identity; anything else is reported as a dot
// call, so a member function never runs on an object of another class.
template <typename T>
struct Binder {
  // Upvalue 1 of every method closure, read with one call; upvalue 2 is the table itself,
  // which keeps it alive while its address is compared.
  struct Closure {
    T* object;
    int (T::*method)(lua_State*);
    const void* table;
    int index;
  };

  static int thunk(lua_State* L) {
    const Closure& closure = *static_cast<const Closure*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (lua_topointer(L, 1) != closure.table && !heldByTable(L, closure.object)) DotCall(L, closure.index);
    // The Lua error is raised outside the handler: LuaJIT turns an exception that
    // crosses a protected call into a bare "C++ exception". The message waits in a
    // string of the error path's own, so a call that does not throw builds none.
    try {
      return (closure.object->*closure.method)(L);
    } catch (const std::exception& e) {
      Failure() = e.what();
    }
    Scripting::ReportError(L, Failure());
  }

  // Makes the global table className with key 0 holding the object and one closure per method.
  static void install(lua_State* L, T* object) {
    lua_createtable(L, 0, 0);
    lua_pushnumber(L, 0);
    lua_pushlightuserdata(L, object);
    lua_settable(L, -3);
    const void* table = lua_topointer(L, -1);
    for (int i = 0; T::Register[i].name != nullptr; ++i) {
      *static_cast<Closure*>(lua_newuserdata(L, sizeof(Closure))) = Closure{object, T::Register[i].method, table, i};
      lua_pushvalue(L, -2);
      lua_pushcclosure(L, &Binder<T>::thunk, 2);
      lua_setfield(L, -2, T::Register[i].name);
    }
    lua_setfield(L, LUA_GLOBALSINDEX, T::className);
  }

  // The method index of the running closure.
  static int MethodIndex(lua_State* L) {
    return static_cast<const Closure*>(lua_touserdata(L, lua_upvalueindex(1)))->index;
  }

private:
  __attribute__((noinline, cold)) static std::string& Failure() {
    static thread_local std::string failure;
    return failure;
  }

  [[noreturn]] __attribute__((noinline, cold)) static void DotCall(lua_State* L, int index) {
    const std::string cls = T::className;
    const std::string name = T::Register[index].name;
    Scripting::ReportError(L, "Did you mean '" + cls + ":" + name + "(...)' instead of '" + cls + "." + name + "(...)'?");
  }

  // Another table that holds the object at key 0 counts as the binding's own.
  __attribute__((noinline)) static bool heldByTable(lua_State* L, T* object) {
    if (lua_type(L, 1) != LUA_TTABLE) return false;
    lua_rawgeti(L, 1, 0);
    const bool own = lua_touserdata(L, -1) == object;
    lua_pop(L, 1);
    return own;
  }
};

} // namespace Velkor
