#include "scripting/luastate.h"

#include <new>

namespace Velkor::Scripting {

namespace {

// The address is the registry key of the owner record.
const char OWNER_KEY = 0;

} // namespace

struct LuaState::OwnerRecord {
  lua_State* main;
  std::weak_ptr<const void> alive;
};

LuaState::LuaState() : state_(luaL_newstate()), alive_(std::make_shared<char>(0)) {
  if (state_ == nullptr) throw std::bad_alloc();
  record_.reset(new OwnerRecord{state_, alive_});
  luaL_openlibs(state_);
  lua_pushlightuserdata(state_, const_cast<char*>(&OWNER_KEY));
  lua_pushlightuserdata(state_, record_.get());
  lua_rawset(state_, LUA_REGISTRYINDEX);
}

LuaState::~LuaState() {
  // Expire the token first: references released while closing must not touch the state.
  alive_.reset();
  lua_close(state_);
  ClosedStates.fetch_add(1, std::memory_order_relaxed);
}

StateOwner OwnerOf(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&OWNER_KEY));
  lua_rawget(L, LUA_REGISTRYINDEX);
  const auto* record = static_cast<const LuaState::OwnerRecord*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (record == nullptr) return StateOwner{L, {}, false};
  return StateOwner{record->main, record->alive, true};
}

} // namespace Velkor::Scripting
