#pragma once

#include "scripting/binder.h"

namespace Velkor {
class Player;
}

namespace Velkor::Scripting {

// The global `player`: the player character.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class PlayerLua {
public:
  static const char className[];
  static const BindingMethod<PlayerLua> Register[];

  explicit PlayerLua(Player* player) : player_(player) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<PlayerLua>(L); }

private:
  Player* player_;
};

} // namespace Velkor::Scripting
