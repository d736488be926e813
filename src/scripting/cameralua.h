#pragma once

#include "scripting/binder.h"

namespace Velkor {
class CameraScriptProxy;
}

namespace Velkor::Scripting {

// The global `camera`: how the camera follows the player.
// The engine side lands with the bindings of its own subsystem; until then every
// method raises a script error that names it.
class CameraLua {
public:
  static const char className[];
  static const BindingMethod<CameraLua> Register[];

  explicit CameraLua(CameraScriptProxy* camera) : camera_(camera) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<CameraLua>(L); }

private:
  CameraScriptProxy* camera_;
};

} // namespace Velkor::Scripting
