#include "scripting/luastate.h"

#include <new>

namespace Velkor::Scripting {

namespace {

// The address is the registry key of the owner record.
const char OWNER_KEY = 0;

struct OwnerRecord {
  lua_State* main;
  std::weak_ptr<const void> alive;
};

} // namespace

LuaState::LuaState() : state_(luaL_newstate()), alive_(std::make_shared<char>(0)) {
  if (state_ == nullptr) throw std::bad_alloc();
  luaL_openlibs(state_);
  // A full userdata, so the record is freed with the state.
  void* memory = lua_newuserdata(state_, sizeof(OwnerRecord));
  new (memory) OwnerRecord{state_, alive_};
  lua_pushlightuserdata(state_, const_cast<char*>(&OWNER_KEY));
  lua_insert(state_, -2);
  lua_rawset(state_, LUA_REGISTRYINDEX);
}

LuaState::~LuaState() {
  // Expire the token first: references released while closing must not touch the state.
  alive_.reset();
  lua_pushlightuserdata(state_, const_cast<char*>(&OWNER_KEY));
  lua_rawget(state_, LUA_REGISTRYINDEX);
  auto* record = static_cast<OwnerRecord*>(lua_touserdata(state_, -1));
  if (record != nullptr) record->~OwnerRecord();
  lua_close(state_);
}

StateOwner OwnerOf(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&OWNER_KEY));
  lua_rawget(L, LUA_REGISTRYINDEX);
  const auto* record = static_cast<const OwnerRecord*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (record == nullptr) return StateOwner{L, {}, false};
  return StateOwner{record->main, record->alive, true};
}

} // namespace Velkor::Scripting
