#pragma once

#include "scripting/binder.h"

namespace Velkor {
class ScriptedSpawner;
}

namespace Velkor::Scripting {

// The global `items`: objects spawned into the room.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class ItemsLua {
public:
  static const char className[];
  static const BindingMethod<ItemsLua> Register[];

  explicit ItemsLua(ScriptedSpawner* spawner) : spawner_(spawner) {}

  void setSpawner(ScriptedSpawner* spawner) { spawner_ = spawner; }

  int notAvailable(lua_State* L) { return NotAvailableYet<ItemsLua>(L); }

private:
  ScriptedSpawner* spawner_;
};

} // namespace Velkor::Scripting
