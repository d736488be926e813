/*
 * Keeps Lua functions callable from C++ after they have left the stack. TakeFunction stores the
 * function in the registry, LuaFunction remembers the reference together with the state's owner,
 * and call and push fetch it back from there. Both check alive() first, because the registry is
 * gone once the state closes.
 */
#include "scripting/luafunction.h"

#include "core/logger.h"
#include "scripting/luastack.h"
#include "scripting/luastate.h"

namespace Velkor::Scripting {

struct LuaFunction::Reference {
  StateOwner owner;
  int ref;
};

LuaFunction::LuaFunction(lua_State* L, int ref) : reference_(new Reference{OwnerOf(L), ref}) {}

LuaFunction::~LuaFunction() = default;

int LuaFunction::ref() const { return reference_->ref; }

lua_State* LuaFunction::state() const { return reference_->owner.main; }

// An untracked state has no token that could expire, so it counts as alive for good and has to
// outlive its functions.
bool LuaFunction::alive() const { return !reference_->owner.tracked || !reference_->owner.alive.expired(); }

void LuaFunction::push(lua_State* L) const {
  // Comparing main states lets a coroutine receive functions of its own script, since both share
  // one registry.
  if (alive() && OwnerOf(L).main == state())
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref());
  else
    lua_pushnil(L);
}

LuaResults LuaFunction::call(std::initializer_list<LuaMember*> args) {
  if (!alive()) {
    Log::Write(Log::warn, "A Lua function was called after its script had ended");
    return {};
  }
  lua_State* L = state();
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref());
  for (LuaMember* arg : args) PushMemberToLuaStack(L, arg);
  if (lua_pcall(L, static_cast<int>(args.size()), LUA_MULTRET, 0) != 0) {
    const char* message = lua_tostring(L, -1);
    Log::Write(Log::error, std::string("Error in Lua function: ") + (message ? message : "(no message)"));
    lua_settop(L, top);
    return {};
  }
  // lua_pcall has removed the function and its arguments, so what lies above top is results; a
  // function returning 1, 2 gives {2, 1}.
  return PopMembersOffStack(L, lua_gettop(L) - top);
}

std::shared_ptr<LuaFunction> TakeFunction(lua_State* L) {
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  return std::shared_ptr<LuaFunction>(new LuaFunction(L, ref), [](LuaFunction* fn) {
    if (fn->alive()) luaL_unref(fn->state(), LUA_REGISTRYINDEX, fn->ref());
    delete fn;
  });
}

LuaMember* CloneFor(const LuaMember* value, lua_State* owner) {
  lua_State* main = OwnerOf(owner).main;
  return CloneKeeping(value, [main](const LuaFunction& fn) { return fn.state() == main; });
}

} // namespace Velkor::Scripting
