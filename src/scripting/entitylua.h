#pragma once

#include "scripting/binder.h"

namespace Velkor {
class ScriptedEntity;
}

namespace Velkor::Scripting {

// The global `entity`: the object an entity script belongs to.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class EntityLua {
public:
  static const char className[];
  static const BindingMethod<EntityLua> Register[];

  explicit EntityLua(ScriptedEntity* entity) : entity_(entity) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<EntityLua>(L); }

private:
  ScriptedEntity* entity_;
};

} // namespace Velkor::Scripting
