#pragma once

#include "scripting/binder.h"

namespace Velkor {
class ScriptedCamera;
}

namespace Velkor::Scripting {

// The global `camera`: how the camera follows the player.
class CameraLua {
public:
  static const char className[];
  static const BindingMethod<CameraLua> Register[];

  explicit CameraLua(ScriptedCamera* camera) : camera_(camera) {}

  int setTrackingMode(lua_State* L);
  int setGroundPosition(lua_State* L);

private:
  ScriptedCamera* camera_;
};

} // namespace Velkor::Scripting
