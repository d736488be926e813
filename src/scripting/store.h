#pragma once

#include "scriptvalues/luatypes.h"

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
  const LuaMember* find(std::string_view key) const {
    const auto found = items_.find(key);
    return found == items_.end() ? nullptr : found->second.value.get();
  }

  // The value under the text up to its first zero byte, or null. Scripts read the same
  // few names over and over, so the entry found last is tried first, without a hash or a
  // scan: its key holds no zero byte, so a text of the same bytes holds none either.
  const LuaMember* findLeading(std::string_view text) const {
    const Entry* last = last_.entry;
    if (last != nullptr && SameKey{}(last->key, text)) return last->value.get();
    return findAndRemember(text);
  }

private:
  const LuaMember* findAndRemember(std::string_view text) const;
  void put(const std::string& key, LuaMember* value);

  // The map's keys view the key strings held in the entries, so that lookups need no string.
  struct Entry {
    std::string key;
    std::unique_ptr<LuaMember> value;
  };
  // Keys are short names: compared in line instead of by a library call per candidate.
  struct SameKey {
    bool operator()(std::string_view a, std::string_view b) const noexcept {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
      }
      return true;
    }
  };
  std::unordered_map<std::string_view, Entry, std::hash<std::string_view>, SameKey> items_;
  // Entries are never erased and nodes never move, so the pointer stays good; a store
  // moved or assigned starts without one.
  struct Remembered {
    Remembered() = default;
    Remembered(const Remembered&) noexcept {}
    Remembered& operator=(const Remembered&) noexcept {
      entry = nullptr;
      return *this;
    }
    const Entry* entry = nullptr;
  };
  mutable Remembered last_;
};

} // namespace Velkor::Scripting
