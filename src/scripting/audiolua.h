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

  int notAvailable(lua_State* L) { return NotAvailableYet<AudioLua>(L); }

private:
  AudioPlayer* player_;
};

} // namespace Velkor::Scripting
