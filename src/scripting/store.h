#pragma once

#include "scripting/luatypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Velkor::Scripting {

// Key/value store shared by the scripts of one room; holds strings, booleans and numbers.
class Store {
public:
  Store() : items_(TABLE_BUCKETS) {}

  void setItem(const std::string& key, bool value);
  void setItem(const std::string& key, double value);
  void setItem(const std::string& key, const char* value);
  void setItem(const std::string& key, const std::string& value);
  // Still owned by the store; std::out_of_range for a key never set.
  LuaMember* getItem(const std::string& key) const;
  bool hasItem(const std::string& key) const { return items_.count(key) != 0; }
  // The value under key, or null: one lookup, without copying the key.
  const LuaMember* find(std::string_view key) const;

private:
  void put(const std::string& key, LuaMember* value);

  // The map's keys view the key strings held in the entries, so that lookups need no string.
  struct Entry {
    std::string key;
    std::unique_ptr<LuaMember> value;
  };
  std::unordered_map<std::string_view, Entry> items_;
};

} // namespace Velkor::Scripting
