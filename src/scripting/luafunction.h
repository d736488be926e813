#pragma once

#include "scriptvalues/luatypes.h"

#include <initializer_list>
#include <lua.hpp>
#include <memory>
#include <vector>

namespace Velkor::Scripting {

using LuaResults = std::vector<std::unique_ptr<LuaMember>>;

// A Lua function kept in the registry of its script's state. The reference is
// used only while that state is open: afterwards calls do nothing and releasing
// leaves the (closed) state alone.
class LuaFunction {
public:
  LuaFunction(lua_State* L, int ref);
  ~LuaFunction();
  LuaFunction(const LuaFunction&) = delete;
  LuaFunction& operator=(const LuaFunction&) = delete;

  int ref() const;
  // The main state whose registry holds the reference.
  lua_State* state() const;
  bool alive() const;
  // Pushes the function, or nil when its state is gone or is another one.
  void push(lua_State* L) const;

  // Calls the function in a protected call. An error is logged and gives no results.
  LuaResults call(std::initializer_list<LuaMember*> args);

private:
  struct Reference;
  std::unique_ptr<Reference> reference_;
};

// Takes the value on top of the stack into the registry (popping it) and wraps
// it in a shared function whose last holder releases the reference.
std::shared_ptr<LuaFunction> TakeFunction(lua_State* L);

// Deep copy for a receiver running in the state `owner`: function values of any
// other state are left out (a hole in an array, no entry in a table, null alone).
LuaMember* CloneFor(const LuaMember* value, lua_State* owner);

} // namespace Velkor::Scripting
