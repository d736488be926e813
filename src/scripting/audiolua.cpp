/*
 * Lets scripts control music and sound effects; the two play methods take their arguments off the
 * Lua stack from the last to the first before they call the player.
 */
#include "scripting/audiolua.h"

#include "core/exceptions.h"
#include "sound/audioplayer.h"

namespace Velkor::Scripting {

const char AudioLua::className[] = "audio";
const BindingMethod<AudioLua> AudioLua::Register[] = {
    {"playBackgroundMusic", &AudioLua::playBackgroundMusic},
    {"stopBackgroundMusic", &AudioLua::stopBackgroundMusic},
    {"playSoundFx", &AudioLua::playSoundFx},
    {nullptr, nullptr},
};

// The pointer may be null, so methods reach the player through here and get an exception instead
// of a null dereference.
AudioPlayer& AudioLua::player() const {
  if (player_ == nullptr) throw EngineException("audio is not available to this script");
  return *player_;
}

// Optional arguments are told apart by the number of values on the stack, the table included.
int AudioLua::playBackgroundMusic(lua_State* L) {
  PadArguments(L, 1);
  float volume = 1.0f;
  // The table, the type and a volume make three values; with only two, the volume stays at 1.
  if (lua_gettop(L) == 3) {
    volume = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
  const AudioType::Type type = ToInt(lua_tonumber(L, -1));
  lua_pop(L, 1);
  player().playBackgroundMusic(type, volume);
  return 0;
}

int AudioLua::stopBackgroundMusic(lua_State*) {
  player().stopBackgroundMusic();
  return 0;
}

int AudioLua::playSoundFx(lua_State* L) {
  PadArguments(L, 1);
  bool force = false;
  float volume = 1.0f;
  // The force flag has to be tested first: popping it from four values leaves three, which lets
  // the next test find the volume.
  if (lua_gettop(L) == 4) {
    force = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
  }
  if (lua_gettop(L) == 3) {
    volume = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
  const AudioType::Type type = ToInt(lua_tonumber(L, -1));
  lua_pop(L, 1);
  player().playSoundFx(type, volume, force);
  return 0;
}

} // namespace Velkor::Scripting
