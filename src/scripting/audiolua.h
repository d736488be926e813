#pragma once

#include "scripting/binder.h"

namespace Velkor {
class AudioPlayer;
}

namespace Velkor::Scripting {

// The global `audio`: music and sound effects.
class AudioLua {
public:
  static const char className[];
  static const BindingMethod<AudioLua> Register[];

  explicit AudioLua(AudioPlayer* player) : player_(player) {}

  int playBackgroundMusic(lua_State* L);
  int stopBackgroundMusic(lua_State* L);
  int playSoundFx(lua_State* L);

private:
  AudioPlayer& player() const;

  AudioPlayer* player_;
};

} // namespace Velkor::Scripting
