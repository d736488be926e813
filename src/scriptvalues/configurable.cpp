/*
 * Applies a script's table to an engine object by running the action registered for each key.
 * createAction wraps a setter in a kind check, and the bindField forms build setters that write to
 * a field. Keys must be registered before runConfigurationFor meets them, since an unknown one
 * ends the process.
 */
#include "scriptvalues/configurable.h"

#include "core/exceptions.h"
#include "core/logger.h"

#include <cstdlib>

namespace Velkor {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

namespace {

std::string KindText(LuaTypeInfo type) {
  switch (type) {
  case LuaTypeInfo::TABLE: return "<table>";
  case LuaTypeInfo::STRING: return "<string>";
  case LuaTypeInfo::BOOLEAN: return "<boolean>";
  case LuaTypeInfo::NUMBER: return "<number>";
  default: return "<unknown or unsupported>";
  }
}

// Needs a non-null value. Arrays and functions have no text of their own in KindText, so they are
// reported as "<unknown or unsupported>".
void CheckKind(const std::string& name, const LuaMember* value, LuaTypeInfo kind) {
  if (value->type() == kind) return;
  throw EngineException("Configuration failed: Expected field '" + name + "' to be of type " + KindText(kind) +
                        ". Actual type was: " + KindText(value->type()));
}

} // namespace

void Configurable::createAction(const std::string& name, LuaTypeInfo type, Setter setter) {
  // The kind is checked before the setter runs, so a setter can call the matching accessor
  // directly. Binding a name again leaves the key writing to the first field.
  actions_.emplace(name, [type, setter = std::move(setter)](const std::string& key, LuaMember* value) {
    CheckKind(key, value, type);
    setter(value);
  });
}

void Configurable::bindField(const std::string& name, bool* field) {
  createAction(name, LuaTypeInfo::BOOLEAN, [field](LuaMember* value) { *field = value->boolean(); });
}

void Configurable::bindField(const std::string& name, float* field) {
  createAction(name, LuaTypeInfo::NUMBER, [field](LuaMember* value) { *field = static_cast<float>(value->number()); });
}

void Configurable::bindField(const std::string& name, int32_t* field) {
  createAction(name, LuaTypeInfo::NUMBER, [field](LuaMember* value) { *field = Scripting::ToInt(value->number()); });
}

void Configurable::runConfigurationFor(LuaMember* table) {
  if (table == nullptr || !table->is(LuaTypeInfo::TABLE))
    throw EngineException("Configuration failed: expected a table with named entries");
  // The map has no fixed order, so setters must not depend on one another. Entries applied before
  // a throw stay applied.
  for (const auto& entry : table->table()) executeConfiguration(entry.first, entry.second);
}

void Configurable::executeConfiguration(std::string name, LuaMember* value) {
  const auto it = actions_.find(name);
  if (it == actions_.end()) {
    Log::Write(Log::error, "'" + name + "' is not a valid configuration name");
    if (!source_.empty()) Log::Write(Log::error, "The configuration came from '" + source_ + "'");
    std::exit(1);
  }
  it->second(name, value);
}

void Configurable::assertTypeCorrectness(const std::string& name, LuaMember* value, LuaTypeInfo kind) const {
  CheckKind(name, value, kind);
}

std::string Configurable::typeToString(LuaTypeInfo type) const { return KindText(type); }

} // namespace Velkor
