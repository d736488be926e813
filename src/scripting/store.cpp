/*
 * Fills the store and does its slower lookups; the setters wrap their value in a new LuaMember and
 * hand it to put, which owns it from then on.
 */
#include "scripting/store.h"

namespace Velkor::Scripting {

void Store::put(const std::string& key, LuaMember* value) {
  std::unique_ptr<LuaMember> owned(value);
  const auto found = items_.find(key);
  if (found != items_.end()) {
    // Frees the old value, so pointers to it end here, while the entry stays in place for last_.
    found->second.value = std::move(owned);
    return;
  }
  // Filed under the caller's text first, then re-keyed to the entry's own copy.
  auto node = items_.extract(items_.emplace(key, Entry{key, std::move(owned)}).first);
  node.key() = node.mapped().key;
  items_.insert(std::move(node));
}

void Store::setItem(const std::string& key, bool value) { put(key, CreateLuaBoolean(value)); }

void Store::setItem(const std::string& key, double value) { put(key, CreateLuaNumber(value)); }

// Without this overload a string literal would convert to bool and be stored as true.
void Store::setItem(const std::string& key, const char* value) { put(key, CreateLuaString(value)); }

void Store::setItem(const std::string& key, const std::string& value) { put(key, CreateLuaString(value)); }

const LuaMember* Store::findAndRemember(std::string_view text) const {
  // "door\0x" is looked up as "door".
  const auto found = items_.find(text.substr(0, text.find('\0')));
  if (found == items_.end()) return nullptr;
  last_.entry = &found->second;
  return found->second.value.get();
}

LuaMember* Store::getItem(const std::string& key) const { return items_.at(key).value.get(); }

} // namespace Velkor::Scripting
