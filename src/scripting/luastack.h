#pragma once

#include "core/boundingbox.h"
#include "scripting/luafunction.h"
#include "scriptvalues/luatypes.h"

#include <lua.hpp>
#include <string>

namespace Velkor::Scripting {

// Array positions above this are refused when a Lua table is read; so is nesting
// deeper than MAX_TABLE_DEPTH (a table that holds itself would never end).
constexpr int MAX_ARRAY_POSITION = 65536;
constexpr int MAX_TABLE_DEPTH = 64;

// Pushes exactly one Lua value (nil for null, or for a function of another state).
void PushMemberToLuaStack(lua_State* L, const LuaMember* value);

// Reads the Lua table at index (as seen after the reader pushed its own starting
// nil: an absolute index, or -2 for the table on top) into a new table or array
// value; the stack is left as it was, also when it throws: EngineException for array
// positions above MAX_ARRAY_POSITION and for nesting deeper than MAX_TABLE_DEPTH.
LuaMember* ReadTable(lua_State* L, int index);
LuaMember* ReadTableFromStack(lua_State* L, int index);
// ReadTable, then pops the top value.
LuaMember* PopTable(lua_State* L, int index);
// The top count values, nearest the top first; all count values are popped, also when
// one of them cannot be read and the reader throws.
LuaResults PopMembersOffStack(lua_State* L, int count);

void PushBoundingBox(lua_State* L, const BoundingBox& box);
// {xMin, xMax, yMin, yMax}; any record with the float fields minX, minY, maxX, maxY.
void PushBoundsValues(lua_State* L, float minX, float minY, float maxX, float maxY);
template <typename Bounds>
void PushBounds(lua_State* L, const Bounds& bounds) {
  PushBoundsValues(L, bounds.minX, bounds.minY, bounds.maxX, bounds.maxY);
}
// Reads x, y, width and height of a table value; std::out_of_range for a missing
// entry, EngineException for a value that is not a table or an entry that is not a number.
BoundingBox ToBoundingBox(const LuaMember* table);

void LogStackTrace(lua_State* L);
// Logs the stack trace and raises a Lua error with the message; never returns.
[[noreturn]] void ReportError(lua_State* L, const std::string& message);
void LogLuaStack(lua_State* L);

// The text of a stack value as Lua converts it; EngineException for values that
// are neither strings nor numbers.
std::string ToText(lua_State* L, int index);

} // namespace Velkor::Scripting

namespace Velkor::Scripting {

// Pads the arguments after the binding table with nils up to count, so that a
// method reading a fixed number of values from the top never reads below them.
inline void PadArguments(lua_State* L, int count) {
  if (lua_gettop(L) < count + 1) lua_settop(L, count + 1);
}

} // namespace Velkor::Scripting
