/*
 * Translates text keys for scripts, taking an optional table of named texts off the stack first
 * because it lies above the key.
 */
#include "scripting/i18nlua.h"

#include "core/exceptions.h"
#include "resources/i18n.h"

namespace Velkor::Scripting {

const char I18nLua::className[] = "i18n";
const BindingMethod<I18nLua> I18nLua::Register[] = {
    {"t", &I18nLua::t},
    {nullptr, nullptr},
};

int I18nLua::t(lua_State* L) {
  if (i18n_ == nullptr) throw EngineException("i18n is not available to this script");
  PadArguments(L, 1);
  I18n::Values values;
  // The binding is at position 1, the key at 2 and the table at 3, so a call with only a key skips
  // this branch.
  if (lua_gettop(L) >= 3 && lua_type(L, -1) == LUA_TTABLE) {
    // Owned here, so it is freed when a check below throws.
    const std::unique_ptr<LuaMember> table(PopTable(L, lua_gettop(L)));
    if (!table->is(LuaTypeInfo::TABLE)) throw EngineException("i18n:t expects a table of named texts");
    for (const auto& entry : table->table()) {
      if (!entry.second->is(LuaTypeInfo::STRING))
        throw EngineException("i18n:t expects texts as values, but '" + entry.first + "' is a " +
                              KindName(entry.second->type()));
      values.emplace_back(entry.first, entry.second->text());
    }
  }
  const std::string key = ToText(L, -1);
  lua_pop(L, 1);
  lua_pushstring(L, i18n_->t(key, values).c_str());
  return 1;
}

} // namespace Velkor::Scripting
