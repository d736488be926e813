/*
 * Publishes visual effect requests from scripts as events; nothing here draws or shakes by itself.
 * Each binding method reads its arguments from the top of the Lua stack, pops them and hands them
 * to the event aggregator, which must not be null. Both shakes go through shake() and differ only
 * in strength and model, while enable and disable share toggle().
 */
#include "scripting/effectlua.h"

#include "core/eventaggregator.h"
#include "scriptvalues/scriptevents.h"

namespace Velkor::Scripting {

const char EffectLua::className[] = "effect";
const BindingMethod<EffectLua> EffectLua::Register[] = {
    {"screenShake", &EffectLua::screenShake},
    {"linearScreenShake", &EffectLua::linearScreenShake},
    {"disable", &EffectLua::disable},
    {"enable", &EffectLua::enable},
    {nullptr, nullptr},
};

// The model comes as an int, so the header needs no event type. The script passes duration, then
// sound: effect:screenShake(0.5) is padded with nil and gives duration 0.5 without sound.
int EffectLua::shake(lua_State* L, float strength, int model) {
  PadArguments(L, 2);
  // Lua counts only nil and false as false, so a 0 passed here turns the sound on.
  const bool sound = lua_toboolean(L, -1) != 0;
  const double duration = lua_tonumber(L, -2);
  lua_pop(L, 2);
  events_->publish(Event::QuakeOccured{strength, duration, sound, static_cast<Event::QuakeOccured::Type>(model)});
  return 0;
}

int EffectLua::screenShake(lua_State* L) { return shake(L, 1.0f, Event::QuakeOccured::SINE); }

int EffectLua::linearScreenShake(lua_State* L) { return shake(L, 3.0f, Event::QuakeOccured::JITTER); }

int EffectLua::toggle(lua_State* L, bool enabled) {
  PadArguments(L, 1);
  std::string name = ToText(L, -1);
  lua_pop(L, 1);
  events_->publish(Event::ToggleEffect{std::move(name), enabled});
  return 0;
}

int EffectLua::disable(lua_State* L) { return toggle(L, false); }

int EffectLua::enable(lua_State* L) { return toggle(L, true); }

const char ShaderLua::className[] = "shader";
const BindingMethod<ShaderLua> ShaderLua::Register[] = {
    {"setValue", &ShaderLua::setValue},
    {nullptr, nullptr},
};

int ShaderLua::setValue(lua_State* L) {
  PadArguments(L, 2);
  const float value = static_cast<float>(lua_tonumber(L, -1));
  // The name is copied before the pop, since Lua may collect the string once it is off the stack.
  std::string name = ToText(L, -2);
  lua_pop(L, 2);
  events_->publish(Event::SetShaderParam{std::move(name), value});
  return 0;
}

const char TransitionLua::className[] = "transition";
const BindingMethod<TransitionLua> TransitionLua::Register[] = {
    {"setSquareCurtain", &TransitionLua::setSquareCurtain},
    {nullptr, nullptr},
};

int TransitionLua::setSquareCurtain(lua_State* L) {
  PadArguments(L, 1);
  const float limit = static_cast<float>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  events_->publish(Event::SetSquareCurtain{limit});
  return 0;
}

} // namespace Velkor::Scripting
