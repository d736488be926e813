/*
 * Lets scripts control the on-screen debug text: each method pads a missing argument with nil,
 * reads the last one, pops it and hands it to DebugWriter, returning no Lua results.
 */
#include "scripting/overlaylua.h"

#include "render/debugwriter.h"

namespace Velkor::Scripting {

const char OverlayLua::className[] = "overlay";
const BindingMethod<OverlayLua> OverlayLua::Register[] = {
    {"write", &OverlayLua::write},
    {"append", &OverlayLua::append},
    {"numbering", &OverlayLua::numbering},
    {nullptr, nullptr},
};

int OverlayLua::write(lua_State* L) {
  PadArguments(L, 1);
  const std::string text = ToText(L, -1);
  lua_pop(L, 1);
  DebugWriter::WriteDebugText(text);
  return 0;
}

int OverlayLua::append(lua_State* L) {
  PadArguments(L, 1);
  const std::string text = ToText(L, -1);
  lua_pop(L, 1);
  DebugWriter::AppendDebugLine(text);
  return 0;
}

int OverlayLua::numbering(lua_State* L) {
  // Calling numbering without an argument reads the padded nil, which counts as false and turns
  // the numbers off.
  PadArguments(L, 1);
  const bool on = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  DebugWriter::ShowLineNumbers(on);
  return 0;
}

} // namespace Velkor::Scripting
