/*
 * Implements the engine's copy of Lua values as a tree in which each table or array owns the
 * values below it. The CreateLua factories fill in the slot that matches the kind, the accessors
 * check that kind before reading, and the destructor frees by it. Building a container goes
 * through the Adopt functions when its members are still held by unique_ptr, as CloneKeeping does,
 * so a failure midway frees them.
 */
#include "scriptvalues/luatypes.h"

#include "core/exceptions.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Velkor::Scripting {

namespace {

// Copies the terminating zero as well, hence size + 1. The buffer comes from new[], and the
// destructor releases it with delete[].
char* CopyText(const std::string& text) {
  char* buffer = new char[text.size() + 1];
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

} // namespace

const char* KindName(LuaTypeInfo type) {
  switch (type) {
  case LuaTypeInfo::TABLE: return "table";
  case LuaTypeInfo::STRING: return "string";
  case LuaTypeInfo::BOOLEAN: return "boolean";
  case LuaTypeInfo::NUMBER: return "number";
  case LuaTypeInfo::ARRAY: return "array";
  case LuaTypeInfo::FUNCTION: return "function";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

LuaMember LuaMember::String(const std::string& text) {
  LuaMember value(LuaTypeInfo::STRING);
  value.value_.text = CopyText(text);
  return value;
}

LuaMember LuaMember::Boolean(bool b) {
  LuaMember value(LuaTypeInfo::BOOLEAN);
  value.value_.boolean = b;
  return value;
}

LuaMember LuaMember::Number(double x) {
  LuaMember value(LuaTypeInfo::NUMBER);
  value.value_.number = x;
  return value;
}

// The slot is copied bit by bit, so for a moment both objects point to the same data. Turning the
// source into a boolean keeps its destructor from freeing what now belongs here.
LuaMember::LuaMember(LuaMember&& other) noexcept
    : type_(other.type_), function_(std::move(other.function_)), value_(other.value_) {
  other.type_ = LuaTypeInfo::BOOLEAN;
  other.value_.boolean = false;
}

// Deleting a member runs its own destructor, so the whole tree goes. Holes are null, and deleting
// null does nothing. A function is released by its shared_ptr.
LuaMember::~LuaMember() {
  switch (type_) {
  case LuaTypeInfo::STRING: delete[] value_.text; break;
  case LuaTypeInfo::TABLE:
    for (auto& entry : *value_.table) delete entry.second;
    delete value_.table;
    break;
  case LuaTypeInfo::ARRAY:
    for (LuaMember* element : *value_.array) delete element;
    delete value_.array;
    break;
  default: break;
  }
}

void LuaMember::wrongKind(LuaTypeInfo type) const {
  throw EngineException(std::string("Expected a script value of type ") + KindName(type) + " but found " +
                        KindName(type_));
}

std::string LuaMember::text() const {
  expect(LuaTypeInfo::STRING);
  // Built from a C string, so "ab", a zero byte and "cd" read back as "ab".
  return std::string(value_.text);
}

LuaTable& LuaMember::table() {
  expect(LuaTypeInfo::TABLE);
  return *value_.table;
}

const LuaTable& LuaMember::table() const {
  expect(LuaTypeInfo::TABLE);
  return *value_.table;
}

LuaArray& LuaMember::array() {
  expect(LuaTypeInfo::ARRAY);
  return *value_.array;
}

const LuaArray& LuaMember::array() const {
  expect(LuaTypeInfo::ARRAY);
  return *value_.array;
}

const std::shared_ptr<LuaFunction>& LuaMember::function() const {
  expect(LuaTypeInfo::FUNCTION);
  return function_;
}

LuaMember* LuaMember::at(const std::string& key) const { return table().at(key); }

LuaMember* CreateLuaNumber(double x) {
  LuaMember* value = new LuaMember(LuaTypeInfo::NUMBER);
  value->value_.number = x;
  return value;
}

LuaMember* CreateLuaString(const std::string& text) {
  // The buffer is made first so that a failed allocation leaks no pool block.
  char* buffer = CopyText(text);
  LuaMember* value = new LuaMember(LuaTypeInfo::STRING);
  value->value_.text = buffer;
  return value;
}

LuaMember* CreateLuaBoolean(bool b) {
  LuaMember* value = new LuaMember(LuaTypeInfo::BOOLEAN);
  value->value_.boolean = b;
  return value;
}

LuaMember* CreateLuaArray(const std::vector<LuaMember*>& items) {
  // The list is held by a unique_ptr until the value exists. If that allocation throws, only the
  // list is freed and the items still belong to the caller.
  auto list = std::make_unique<LuaArray>(items);
  LuaMember* value = new LuaMember(LuaTypeInfo::ARRAY);
  value->value_.array = list.release();
  return value;
}

LuaMember* CreateLuaTable(const std::unordered_map<std::string, LuaMember*>& entries) {
  auto map = std::make_unique<LuaTable>(TABLE_BUCKETS);
  map->insert(entries.begin(), entries.end());
  LuaMember* value = new LuaMember(LuaTypeInfo::TABLE);
  value->value_.table = map.release();
  return value;
}

LuaMember* CreateLuaFunc(std::shared_ptr<LuaFunction> fn) {
  LuaMember* value = new LuaMember(LuaTypeInfo::FUNCTION);
  value->function_ = std::move(fn);
  return value;
}

LuaMember* AdoptTable(HeldTable&& held) {
  std::unordered_map<std::string, LuaMember*> entries(TABLE_BUCKETS);
  // Both maps point to the same members here, but held still owns them. If CreateLuaTable throws,
  // held frees them; once it returns, release gives them up without deleting, so they have one
  // owner.
  for (const auto& entry : held) entries.emplace(entry.first, entry.second.get());
  LuaMember* value = CreateLuaTable(entries);
  for (auto& entry : held) entry.second.release();
  return value;
}

LuaMember* AdoptArray(HeldArray&& held) {
  std::vector<LuaMember*> items;
  items.reserve(held.size());
  // A null element is carried over as null and stays a hole.
  for (const auto& element : held) items.push_back(element.get());
  LuaMember* value = CreateLuaArray(items);
  for (auto& element : held) element.release();
  return value;
}

LuaMember* CloneKeeping(const LuaMember* value, const std::function<bool(const LuaFunction&)>& keep) {
  if (value == nullptr) return nullptr;
  switch (value->type()) {
  case LuaTypeInfo::TABLE: {
    HeldTable held(TABLE_BUCKETS);
    for (const auto& entry : value->table()) {
      // Null means a rejected function or a null entry, and the key is then left out. Copies made
      // so far sit in held, so a throw deeper down frees them.
      std::unique_ptr<LuaMember> copy(CloneKeeping(entry.second, keep));
      if (copy) held.emplace(entry.first, std::move(copy));
    }
    return AdoptTable(std::move(held));
  }
  case LuaTypeInfo::STRING: return CreateLuaString(value->text());
  case LuaTypeInfo::BOOLEAN: return CreateLuaBoolean(value->boolean());
  case LuaTypeInfo::NUMBER: return CreateLuaNumber(value->number());
  case LuaTypeInfo::ARRAY: {
    HeldArray held;
    held.reserve(value->array().size());
    // Null results are kept so that later elements do not shift: if the first of two is rejected,
    // the second is still at Lua index 2.
    for (const LuaMember* element : value->array()) held.emplace_back(CloneKeeping(element, keep));
    return AdoptArray(std::move(held));
  }
  case LuaTypeInfo::FUNCTION:
    // An empty keep accepts every function, which is how Clone copies everything.
    if (keep && !keep(*value->function())) return nullptr;
    return CreateLuaFunc(value->function());
  }
  throw EngineException("Trying to clone an unsupported Lua type");
}

LuaMember* Clone(const LuaMember* value) { return CloneKeeping(value, nullptr); }

int ToInt(double number) {
  // NaN fails both comparisons below and would reach the cast, so it is handled first. Otherwise
  // 2.9 gives 2, -2.9 gives -2, and 3e9 gives 2147483647 where int has 32 bits.
  if (std::isnan(number)) return 0;
  if (number <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (number >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(number);
}

} // namespace Velkor::Scripting
