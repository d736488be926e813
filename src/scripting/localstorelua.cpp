#include "scripting/localstorelua.h"

#include "core/exceptions.h"
#include "scripting/store.h"

#include <string>
#include <string_view>

namespace Velkor::Scripting {

const char LocalStoreLua::className[] = "localStore";
const BindingMethod<LocalStoreLua> LocalStoreLua::Register[] = {
    {"set", &LocalStoreLua::set},
    {"get", &LocalStoreLua::get},
    {nullptr, nullptr},
};

void LocalStoreLua::Unavailable() { throw EngineException("localStore is not available to this script"); }

void LocalStoreLua::NoValue(const char* key) {
  throw EngineException("localStore has no value under '" + std::string(key) + "'");
}

int LocalStoreLua::set(lua_State* L) {
  PadArguments(L, 2);
  Store& items = store();
  const int type = lua_type(L, -1);
  if (type == LUA_TBOOLEAN) {
    items.setItem(ToText(L, -2), lua_toboolean(L, -1) != 0);
  } else if (lua_isnumber(L, -1)) {
    items.setItem(ToText(L, -2), static_cast<double>(lua_tonumber(L, -1)));
  } else if (type == LUA_TSTRING) {
    items.setItem(ToText(L, -2), std::string(lua_tostring(L, -1)));
  } else {
    luaL_error(L, "localStore.set called with unexpected value type (%s)", lua_typename(L, type));
  }
  lua_pop(L, 2);
  return 0;
}

int LocalStoreLua::get(lua_State* L) {
  // The key is the top value. With no argument the top is the binding's own table, which
  // is no text either; PushValue then pads the stack on the way to the error. A number
  // is pushed here, the other kinds and every error leave this path.
  size_t length;
  const char* text = lua_tolstring(L, -1, &length);
  // Up to the first zero byte, as the key was taken when it was set.
  const LuaMember* value = text != nullptr && store_ != nullptr ? store_->findLeading(std::string_view(text, length)) : nullptr;
  if (value == nullptr || !value->is(LuaTypeInfo::NUMBER)) return PushValue(L, text, value);
  lua_pushnumber(L, value->number());
  return 1;
}

int LocalStoreLua::PushValue(lua_State* L, const char* text, const LuaMember* value) const {
  if (text == nullptr) {
    PadArguments(L, 1);
    ToText(L, -1);  // raises the error for a key that is neither a string nor a number
    return 0;
  }
  if (value == nullptr) {
    store();
    NoValue(text);
  }
  switch (value->type()) {
  case LuaTypeInfo::BOOLEAN: lua_pushboolean(L, value->boolean()); break;
  case LuaTypeInfo::NUMBER: lua_pushnumber(L, value->number()); break;
  case LuaTypeInfo::STRING: lua_pushstring(L, value->text().c_str()); break;
  default: luaL_error(L, "Unexpected type in store");
  }
  return 1;
}

} // namespace Velkor::Scripting
