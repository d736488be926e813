#pragma once

#include "core/poolallocator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor::Scripting {

class LuaFunction;
class LuaMember;

// The kind of a script value; the numbers are part of the engine's value format.
enum class LuaTypeInfo : int32_t { TABLE = 0, STRING = 1, BOOLEAN = 2, NUMBER = 3, ARRAY = 4, FUNCTION = 5 };

// String keys only; owns its values.
using LuaTable = std::unordered_map<std::string, LuaMember*>;
// Position i holds Lua index i + 1; a null element is a hole. Owns its elements.
using LuaArray = std::vector<LuaMember*>;

constexpr size_t TABLE_BUCKETS = 10;

// The name of a kind, for error messages.
const char* KindName(LuaTypeInfo type);

// A script number truncated toward zero as an int: numbers beyond the int range give its
// nearest end and NaN gives 0, where a plain conversion would be undefined.
int ToInt(double number);

// The engine's own copy of a Lua value: a tree that owns everything below it.
// The slot is read only through the accessor of the kind it holds; asking for
// another kind throws EngineException.
class LuaMember {
public:
  static constexpr size_t POOL_BYTES = 1024 * 1024;
  static constexpr const char* POOL_NAME = "Lua Member heap";
  VELKOR_POOLED(LuaMember)

  // Values outside the pool, returned by value.
  static LuaMember String(const std::string& text);
  static LuaMember Boolean(bool b);
  static LuaMember Number(double x);

  ~LuaMember();
  LuaMember(const LuaMember&) = delete;
  LuaMember& operator=(const LuaMember&) = delete;
  // The source is left an empty boolean that owns nothing.
  LuaMember(LuaMember&& other) noexcept;

  LuaTypeInfo type() const { return type_; }
  bool is(LuaTypeInfo type) const { return type_ == type; }

  double number() const {
    expect(LuaTypeInfo::NUMBER);
    return value_.number;
  }
  bool boolean() const {
    expect(LuaTypeInfo::BOOLEAN);
    return value_.boolean;
  }
  // The text up to its first zero byte.
  std::string text() const;
  LuaTable& table();
  const LuaTable& table() const;
  LuaArray& array();
  const LuaArray& array() const;
  const std::shared_ptr<LuaFunction>& function() const;

  // The entry under key of a table value; std::out_of_range when it is missing.
  LuaMember* at(const std::string& key) const;

private:
  friend LuaMember* CreateLuaNumber(double x);
  friend LuaMember* CreateLuaString(const std::string& text);
  friend LuaMember* CreateLuaBoolean(bool b);
  friend LuaMember* CreateLuaArray(const std::vector<LuaMember*>& items);
  friend LuaMember* CreateLuaTable(const std::unordered_map<std::string, LuaMember*>& entries);
  friend LuaMember* CreateLuaFunc(std::shared_ptr<LuaFunction> fn);

  explicit LuaMember(LuaTypeInfo type) : type_(type) {}
  // Inline, so the reads above cost a compare; the throw stays out of line.
  void expect(LuaTypeInfo type) const {
    if (type_ != type) wrongKind(type);
  }
  [[noreturn]] void wrongKind(LuaTypeInfo type) const;

  LuaTypeInfo type_;
  std::shared_ptr<LuaFunction> function_;
  union {
    LuaTable* table;
    char* text;
    bool boolean;
    double number;
    LuaArray* array;
  } value_{};
};

// Factories: a new pooled value owned by the caller. The container factories take
// over the member values (the caller only discards its own map or list).
LuaMember* CreateLuaNumber(double x);
LuaMember* CreateLuaString(const std::string& text);
LuaMember* CreateLuaBoolean(bool b);
LuaMember* CreateLuaArray(const std::vector<LuaMember*>& items);
LuaMember* CreateLuaTable(const std::unordered_map<std::string, LuaMember*>& entries);
LuaMember* CreateLuaFunc(std::shared_ptr<LuaFunction> fn);

// Members still owned by whoever is building a container value.
using HeldTable = std::unordered_map<std::string, std::unique_ptr<LuaMember>>;
using HeldArray = std::vector<std::unique_ptr<LuaMember>>;
// A new table or array value that takes the held members over only once it exists, so a
// full pool leaks none of them.
LuaMember* AdoptTable(HeldTable&& held);
LuaMember* AdoptArray(HeldArray&& held);

// Deep copy; null for null. Function values share their LuaFunction.
LuaMember* Clone(const LuaMember* value);
// Deep copy that leaves out the function values `keep` rejects: no entry in a
// table, a hole in an array, null for the value itself.
LuaMember* CloneKeeping(const LuaMember* value, const std::function<bool(const LuaFunction&)>& keep);

} // namespace Velkor::Scripting
