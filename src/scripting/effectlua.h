#pragma once

#include "scripting/binder.h"

namespace Velkor {
class EventAggregator;
}

namespace Velkor::Scripting {

// The global `effect`: screen shakes and the room's named effects.
class EffectLua {
public:
  static const char className[];
  static const BindingMethod<EffectLua> Register[];

  explicit EffectLua(EventAggregator* events) : events_(events) {}

  int screenShake(lua_State* L);
  int linearScreenShake(lua_State* L);
  int disable(lua_State* L);
  int enable(lua_State* L);

private:
  int shake(lua_State* L, float strength, int model);
  int toggle(lua_State* L, bool enabled);

  EventAggregator* events_;
};

// The global `shader`: float parameters of the scene shader.
class ShaderLua {
public:
  static const char className[];
  static const BindingMethod<ShaderLua> Register[];

  explicit ShaderLua(EventAggregator* events) : events_(events) {}

  int setValue(lua_State* L);

private:
  EventAggregator* events_;
};

// The global `transition`: the square curtain.
class TransitionLua {
public:
  static const char className[];
  static const BindingMethod<TransitionLua> Register[];

  explicit TransitionLua(EventAggregator* events) : events_(events) {}

  int setSquareCurtain(lua_State* L);

private:
  EventAggregator* events_;
};

} // namespace Velkor::Scripting
