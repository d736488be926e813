/*
 * Turns script calls into virtual key presses and menu locking. The input methods pop one integer
 * and pass it to the player, reached through player(), which raises a script error if there is
 * none. The menu methods read no argument and only publish an event, so they work without a
 * player.
 */
#include "scripting/controllerlua.h"

#include "core/eventaggregator.h"
#include "scripting/requiredobject.h"
#include "scripting/scriptedplayer.h"

namespace Velkor::Scripting {

const char ControllerLua::className[] = "controller";
const BindingMethod<ControllerLua> ControllerLua::Register[] = {
    {"press", &ControllerLua::press},
    {"release", &ControllerLua::release},
    {"hasBit", &ControllerLua::hasBit},
    {"lockMenus", &ControllerLua::lockMenus},
    {"unlockMenus", &ControllerLua::unlockMenus},
    {nullptr, nullptr},
};

namespace {
// A missing argument is padded with nil, which lua_tonumber reads as 0, so controller:press() acts
// on action 0.
int PopInt(lua_State* L) {
  PadArguments(L, 1);
  const int value = ToInt(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return value;
}
} // namespace

ScriptedPlayer& ControllerLua::player(lua_State* L) const {
  return RequiredObject<ControllerLua>(L, player_, "the player");
}

int ControllerLua::press(lua_State* L) {
  const auto action = static_cast<InputAction>(PopInt(L));
  player(L).actionKeyPressed(action, true);
  return 0;
}

int ControllerLua::release(lua_State* L) {
  const auto action = static_cast<InputAction>(PopInt(L));
  player(L).actionKeyReleased(action, true);
  return 0;
}

int ControllerLua::hasBit(lua_State* L) {
  // The mask goes to the player as a plain integer, not as an InputAction.
  const int mask = PopInt(L);
  lua_pushboolean(L, player(L).hasInputBit(mask) ? 1 : 0);
  return 1;
}

int ControllerLua::lockMenus(lua_State*) {
  events_->publish(Event::LockMenu{});
  return 0;
}

int ControllerLua::unlockMenus(lua_State*) {
  events_->publish(Event::UnlockMenu{});
  return 0;
}

} // namespace Velkor::Scripting
