#pragma once

#include <atomic>
#include <lua.hpp>
#include <memory>

namespace Velkor::Scripting {

// Owns one Lua state with the standard libraries. It leaves a record in the
// registry that names the main state and carries a liveness token, so function
// references read from any thread of the state can tell whether it is still open.
class LuaState {
public:
  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* get() const { return state_; }

  // Kept in the registry: the main state and the liveness token.
  struct OwnerRecord;

private:

  lua_State* state_;
  std::shared_ptr<const void> alive_;
  // Outlives the state, so finalizers that run while it closes still find it.
  std::unique_ptr<OwnerRecord> record_;
};

// Who owns a Lua state, as far as references into its registry care.
struct StateOwner {
  lua_State* main = nullptr;          // the state whose registry holds the references
  std::weak_ptr<const void> alive;    // expires when the state is closed
  bool tracked = false;               // false for states not made by LuaState
};

StateOwner OwnerOf(lua_State* L);

// Counts the states LuaState has closed. Memory of a closed state may hold new Lua
// objects, so an address remembered from a state is trusted only while this stays put.
inline std::atomic<unsigned> ClosedStates{0};

} // namespace Velkor::Scripting
