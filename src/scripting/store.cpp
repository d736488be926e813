#include "scripting/store.h"

namespace Velkor::Scripting {

void Store::put(const std::string& key, LuaMember* value) { items_[key].reset(value); }

void Store::setItem(const std::string& key, bool value) { put(key, CreateLuaBoolean(value)); }

void Store::setItem(const std::string& key, double value) { put(key, CreateLuaNumber(value)); }

void Store::setItem(const std::string& key, const char* value) { put(key, CreateLuaString(value)); }

void Store::setItem(const std::string& key, const std::string& value) { put(key, CreateLuaString(value)); }

LuaMember* Store::getItem(const std::string& key) const { return items_.at(key).get(); }

} // namespace Velkor::Scripting
