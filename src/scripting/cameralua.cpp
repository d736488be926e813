/*
 * Lets scripts steer the player's camera: each method reads one number from the top of the Lua
 * stack, pops it, then hands it to the camera, or raises a script error when the binding holds
 * none.
 */
#include "scripting/cameralua.h"

#include "scripting/requiredobject.h"
#include "scripting/scriptedcamera.h"

namespace Velkor::Scripting {

const char CameraLua::className[] = "camera";
const BindingMethod<CameraLua> CameraLua::Register[] = {
    {"setTrackingMode", &CameraLua::setTrackingMode},
    {"setGroundPosition", &CameraLua::setGroundPosition},
    {nullptr, nullptr},
};

int CameraLua::setTrackingMode(lua_State* L) {
  PadArguments(L, 1);
  // The number is cast as it is, so the script must pass a valid TrackingMode value; a missing
  // argument arrives as nil and reads as 0.
  const auto mode = static_cast<TrackingMode>(ToInt(lua_tonumber(L, -1)));
  lua_pop(L, 1);
  RequiredObject<CameraLua>(L, camera_, "the player's camera").setTrackingMode(mode);
  return 0;
}

int CameraLua::setGroundPosition(lua_State* L) {
  PadArguments(L, 1);
  const float y = static_cast<float>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  RequiredObject<CameraLua>(L, camera_, "the player's camera").setGroundPosition(y);
  return 0;
}

} // namespace Velkor::Scripting
