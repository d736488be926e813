/*
 * Converts values between the Lua stack and LuaMember trees, and logs stack contents and traces.
 * Pushing and reading both recurse: PushMemberToLuaStack calls the table and array helpers, which
 * call it for their entries, while ReadTableAt and ReadTopValue call each other with a growing
 * depth. Readers return new values that the caller owns, and functions pass through TakeFunction
 * into the registry. The stack is the shared state, so a nested call must leave the slots below
 * its own work untouched.
 */
#include "scripting/luastack.h"

#include "core/exceptions.h"
#include "core/logger.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>

namespace Velkor::Scripting {

namespace {

void PushTableToStack(lua_State* L, const LuaTable& table) {
  lua_createtable(L, 0, 0);
  for (const auto& entry : table) {
    if (entry.second == nullptr) continue;
    lua_pushstring(L, entry.first.c_str());
    PushMemberToLuaStack(L, entry.second);
    lua_settable(L, -3);
  }
}

void PushArrayToStack(lua_State* L, const LuaArray& array) {
  lua_createtable(L, 0, 0);
  for (size_t i = 0; i < array.size(); ++i) {
    // The index still advances past a null, so later elements keep their places: {a, null, c}
    // fills positions 1 and 3.
    if (array[i] == nullptr) continue;
    PushMemberToLuaStack(L, array[i]);
    lua_rawseti(L, -2, static_cast<int>(i + 1));
  }
}

LuaMember* ReadTableAt(lua_State* L, int index, int depth);

// The value on top of the stack; a function is taken into the registry and
// replaced by nil so that the stack keeps its shape. Null for skipped types.
LuaMember* ReadTopValue(lua_State* L, int depth) {
  switch (lua_type(L, -1)) {
  case LUA_TBOOLEAN: return CreateLuaBoolean(lua_toboolean(L, -1) != 0);
  case LUA_TNUMBER: return CreateLuaNumber(lua_tonumber(L, -1));
  case LUA_TSTRING: return CreateLuaString(lua_tostring(L, -1));
  // The nested reader pushes its starting nil before it resolves -2: with the table in slot 5 the
  // top becomes 6, and 6 + 1 - 2 is 5 again.
  case LUA_TTABLE: return ReadTableAt(L, -2, depth + 1);
  case LUA_TFUNCTION: {
    LuaMember* value = CreateLuaFunc(TakeFunction(L));
    lua_pushnil(L);
    return value;
  }
  default: return nullptr;
  }
}

LuaMember* ReadTableAt(lua_State* L, int index, int depth) {
  if (depth > MAX_TABLE_DEPTH)
    throw EngineException("A Lua table is nested deeper than " + std::to_string(MAX_TABLE_DEPTH) +
                          " levels (does it hold itself?)");
  // Each level holds a key and a value; deep tables need more than the guaranteed slots.
  if (!lua_checkstack(L, 3)) throw EngineException("The Lua stack has no room left to read a table");
  // Both containers own their values, so what was read so far is freed when a deeper level throws.
  HeldTable entries(TABLE_BUCKETS);
  HeldArray elements;

  lua_pushnil(L);
  // Made absolute once, because a relative index would point elsewhere as soon as the walk moves
  // the top.
  const int table = index > 0 ? index : lua_gettop(L) + 1 + index;
  while (lua_next(L, table) != 0) {
    std::string key;
    int position = 0;
    // Only a real string key goes through lua_tostring: it would turn a number key into a string
    // in place and confuse the next lua_next.
    if (lua_type(L, -2) == LUA_TSTRING) {
      key = lua_tostring(L, -2);
    } else if (lua_type(L, -2) == LUA_TNUMBER) {
      const double number = lua_tonumber(L, -2);
      // Tested before the cast to int, which is undefined for values an int cannot hold; 65536
      // passes and 65537 is refused.
      if (number >= MAX_ARRAY_POSITION + 1.0) {
        // Printed as Lua prints numbers: a huge or infinite key has no integer to convert to.
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.14g", number);
        throw EngineException(std::string("A Lua table uses the array position ") + shown +
                              ", beyond the largest supported one (" + std::to_string(MAX_ARRAY_POSITION) + ")");
      }
      position = number >= 1.0 ? static_cast<int>(number) : 0;
    }
    // A class table often names itself in __index, and following that would recurse until the
    // depth limit. Popping only the value leaves the key for lua_next.
    if (key == "__index") {
      lua_pop(L, 1);
      continue;
    }
    std::unique_ptr<LuaMember> value(ReadTopValue(L, depth));
    if (value) {
      if (position >= 1) {
        // lua_next gives no fixed order, so position 3 may come before 1; the array then grows to
        // 3 and the gaps stay null until filled.
        if (elements.size() < static_cast<size_t>(position)) elements.resize(position);
        elements[position - 1] = std::move(value);
      } else {
        entries.emplace(key, std::move(value));
      }
    }
    lua_pop(L, 1);
  }

  // A single stored position makes the result an array, and the named entries are then left out;
  // an empty Lua table becomes an empty table value.
  if (elements.empty()) return AdoptTable(std::move(entries));
  return AdoptArray(std::move(elements));
}

// A read that fails part-way leaves the stack as it found it.
LuaMember* ReadWholeTable(lua_State* L, int index) {
  const int top = lua_gettop(L);
  try {
    // Depth starts at 1 for the outer table, so 64 nested levels are read and the 65th throws.
    return ReadTableAt(L, index, 1);
  } catch (const std::exception&) {
    // Drops the keys and values of all unfinished levels at once.
    lua_settop(L, top);
    throw;
  }
}

std::string Location(lua_Debug& info, int level) {
  return std::to_string(level) + " -> " + info.short_src + ":" + std::to_string(info.currentline);
}

} // namespace

void PushMemberToLuaStack(lua_State* L, const LuaMember* value) {
  if (value == nullptr) {
    lua_pushnil(L);
    return;
  }
  switch (value->type()) {
  case LuaTypeInfo::STRING: lua_pushstring(L, value->text().c_str()); break;
  case LuaTypeInfo::BOOLEAN: lua_pushboolean(L, value->boolean()); break;
  case LuaTypeInfo::NUMBER: lua_pushnumber(L, value->number()); break;
  case LuaTypeInfo::TABLE: PushTableToStack(L, value->table()); break;
  case LuaTypeInfo::ARRAY: PushArrayToStack(L, value->array()); break;
  case LuaTypeInfo::FUNCTION: value->function()->push(L); break;
  }
}

LuaMember* ReadTable(lua_State* L, int index) { return ReadWholeTable(L, index); }

LuaMember* ReadTableFromStack(lua_State* L, int index) { return ReadWholeTable(L, index); }

LuaMember* PopTable(lua_State* L, int index) {
  LuaMember* value = ReadTable(L, index);
  // This pops the top slot whatever index says, so index has to name the value on top.
  lua_pop(L, 1);
  return value;
}

LuaResults PopMembersOffStack(lua_State* L, int count) {
  const int base = lua_gettop(L) - count;
  LuaResults results;
  try {
    for (int i = 1; i <= count; ++i) {
      // Computed from the top, which each case restores: with 3 values and the top at 7 the slots
      // are 7, 6 and 5.
      const int slot = lua_gettop(L) + 1 - i;
      switch (lua_type(L, slot)) {
      case LUA_TBOOLEAN: results.emplace_back(CreateLuaBoolean(lua_toboolean(L, slot) != 0)); break;
      case LUA_TNUMBER: results.emplace_back(CreateLuaNumber(lua_tonumber(L, slot))); break;
      case LUA_TSTRING: results.emplace_back(CreateLuaString(lua_tostring(L, slot))); break;
      case LUA_TTABLE: results.emplace_back(ReadTableFromStack(L, slot)); break;
      case LUA_TFUNCTION:
        // TakeFunction pops what it stores, so it gets a copy and the original slots stay put.
        lua_pushvalue(L, slot);
        results.emplace_back(CreateLuaFunc(TakeFunction(L)));
        break;
      // Nil and other unsupported types add no entry, so there can be fewer results than count.
      default: Log::Write(Log::warn, "Unsupported return value"); break;
      }
    }
  } catch (const std::exception&) {
    // The values go also when one of them cannot be read, so the caller's stack stays balanced.
    lua_settop(L, base);
    throw;
  }
  lua_settop(L, base);
  return results;
}

void PushBoundingBox(lua_State* L, const BoundingBox& box) {
  lua_createtable(L, 0, 4);
  const std::pair<const char*, float> fields[] = {{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}};
  for (const auto& field : fields) {
    lua_pushstring(L, field.first);
    lua_pushnumber(L, field.second);
    lua_settable(L, -3);
  }
}

void PushBoundsValues(lua_State* L, float minX, float minY, float maxX, float maxY) {
  lua_createtable(L, 0, 4);
  const std::pair<const char*, float> fields[] = {{"xMin", minX}, {"xMax", maxX}, {"yMin", minY}, {"yMax", maxY}};
  for (const auto& field : fields) {
    lua_pushstring(L, field.first);
    lua_pushnumber(L, field.second);
    lua_settable(L, -3);
  }
}

BoundingBox ToBoundingBox(const LuaMember* table) {
  if (table == nullptr) throw EngineException("Expected a box table with x, y, width and height");
  BoundingBox box;
  box.x = static_cast<float>(table->at("x")->number());
  box.y = static_cast<float>(table->at("y")->number());
  box.width = static_cast<float>(table->at("width")->number());
  box.height = static_cast<float>(table->at("height")->number());
  return box;
}

void LogStackTrace(lua_State* L) {
  Log::Write(Log::error, "Stacktrace:");
  std::string trace;
  lua_Debug info;
  for (int level = 0; lua_getstack(L, level, &info) != 0; ++level) {
    lua_getinfo(L, "nSl", &info);
    const std::string location = Location(info, level);
    // Right-aligns the names: a location of 22 characters leaves a width of 38, and one longer
    // than 60 gives 0, so the name prints unpadded.
    const int width = 60 - static_cast<int>(location.size());
    const char* name = info.name != nullptr ? info.name : "[unknown]";
    char field[256];
    std::snprintf(field, sizeof field, "%*s", width > 0 ? width : 0, name);
    trace += "  " + location + " " + field + ", (" + info.what + ")\n";
  }
  Log::Write(Log::error, trace);
}

void ReportError(lua_State* L, const std::string& message) {
  // The trace comes first, because luaL_error leaves this function and unwinds the calls it
  // describes.
  LogStackTrace(L);
  luaL_error(L, "%s", message.c_str());
  std::abort(); // luaL_error does not return
}

void LogLuaStack(lua_State* L) {
  Log::Write(Log::info, "Lua Stack:");
  const int top = lua_gettop(L);
  Log::Write(Log::info, "total items: " + std::to_string(top));
  for (int i = 1; i <= top; ++i) {
    std::string line = std::to_string(i);
    switch (lua_type(L, i)) {
    case LUA_TNUMBER: {
      char number[64];
      std::snprintf(number, sizeof number, "%f", lua_tonumber(L, i));
      line += std::string("] number: ") + number;
      break;
    }
    // lua_tostring runs on real strings only, so dumping the stack converts no slot.
    case LUA_TSTRING: line += std::string("] string: ") + lua_tostring(L, i); break;
    case LUA_TBOOLEAN: line += std::string("] boolean: ") + (lua_toboolean(L, i) ? "true" : "false"); break;
    default: line += std::string("] ") + lua_typename(L, lua_type(L, i)); break;
    }
    Log::Write(Log::info, line);
  }
}

std::string ToText(lua_State* L, int index) {
  size_t length = 0;
  // A number is converted in its stack slot, and the pointer is valid only while the value stays
  // there, hence the copy returned.
  const char* text = lua_tolstring(L, index, &length);
  if (text == nullptr)
    throw EngineException(std::string("Expected a string but found a value of type ") +
                          lua_typename(L, lua_type(L, index)));
  return std::string(text);
}

} // namespace Velkor::Scripting
