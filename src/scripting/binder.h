#pragma once

#include "scripting/luastack.h"
#include "scripting/luastate.h"

#include <exception>
#include <lua.hpp>
#include <string>
#include <utility>

namespace Velkor {

// One entry of a binding class's Register table; the table ends with a null name.
template <typename T>
struct BindingMethod {
  const char* name;
  int (T::*method)(lua_State*);
};

// The native functions behind the methods of the global binding tables. Each closure
// carries its method, its binding object and the binding's table. A call must pass a
// table holding the object at key 0 first (the colon form), which is almost always the
// binding's own table, recognised by identity; anything else is reported as a dot call,
// so a member function never runs on an object of another class.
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

  // Methods below this index get a function of their own, which knows its method without
  // reading the closure; any further ones share `thunk`. The largest class has 47.
  static constexpr int OWN_THUNKS = 48;

  template <int Index>
  static int methodThunk(lua_State* L) {
    return Call(L, T::Register[Index]);
  }

  static int thunk(lua_State* L) { return Call(L, T::Register[MethodIndex(L)]); }

  // Makes the global table className with key 0 holding the object and one closure per
  // method. L must belong to a LuaState, which counts the states it closes.
  static void install(lua_State* L, T* object) {
    lua_createtable(L, 0, 0);
    lua_pushnumber(L, 0);
    lua_pushlightuserdata(L, object);
    lua_settable(L, -3);
    const void* table = lua_topointer(L, -1);
    lua_pushvalue(L, -1);
    luaL_ref(L, LUA_REGISTRYINDEX);
    for (int i = 0; T::Register[i].name != nullptr; ++i) {
      *static_cast<Closure*>(lua_newuserdata(L, sizeof(Closure))) = Closure{object, T::Register[i].method, table, i};
      lua_pushvalue(L, -2);
      lua_pushcclosure(L, i < OWN_THUNKS ? OwnThunk(i, std::make_integer_sequence<int, OWN_THUNKS>{}) : &thunk, 2);
      lua_setfield(L, -2, T::Register[i].name);
    }
    lua_setfield(L, LUA_GLOBALSINDEX, T::className);
  }

  // The method index of the running closure.
  static int MethodIndex(lua_State* L) {
    return static_cast<const Closure*>(lua_touserdata(L, lua_upvalueindex(1)))->index;
  }

private:
  // The table last passed as self to a method of this class and its object.
  struct Recent {
    const void* table = nullptr;
    T* object = nullptr;
    unsigned closed = ~0u;  // ClosedStates when remembered; matches no count at first
  };
  static Recent& Last() {
    static thread_local Recent recent;
    return recent;
  }

  template <int... Index>
  static lua_CFunction OwnThunk(int index, std::integer_sequence<int, Index...>) {
    static constexpr lua_CFunction thunks[] = {&methodThunk<Index>...};
    return thunks[index];
  }

  // The object a call runs on, after the self check, from the running closure.
  __attribute__((noinline)) static T* SelfObject(lua_State* L, const void* self) {
    const Closure& closure = *static_cast<const Closure*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (self == closure.table) {
      Last() = Recent{closure.table, closure.object, Scripting::ClosedStates.load(std::memory_order_relaxed)};
    } else if (!heldByTable(L, closure.object)) {
      DotCall(L, closure.index);
    }
    return closure.object;
  }

  // A call on the table seen last as this class's self costs one API call before the
  // method runs. That table is anchored in its state's registry, so its address names no
  // other table until the state closes.
  // The Lua error is raised outside the handler: LuaJIT turns an exception that crosses
  // a protected call into a bare "C++ exception". The message waits in a string of the
  // error path's own, so a call that does not throw builds none.
  __attribute__((noinline)) static int Call(lua_State* L, const BindingMethod<T>& entry) {
    const void* self = lua_topointer(L, 1);
    const Recent& recent = Last();
    T* object = self == recent.table && recent.closed == Scripting::ClosedStates.load(std::memory_order_relaxed)
                    ? recent.object
                    : SelfObject(L, self);
    try {
      return (object->*entry.method)(L);
    } catch (const std::exception& e) {
      Failure() = e.what();
    }
    Scripting::ReportError(L, Failure());
  }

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
