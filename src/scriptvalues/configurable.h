#pragma once

#include "scriptvalues/luatypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace Velkor {

// Lets a script configure an engine object with one table: each accepted key is
// registered once with the value kind it expects and a setter.
class Configurable {
public:
  using Setter = std::function<void(Scripting::LuaMember*)>;

  // The first registration of a name stays.
  void createAction(const std::string& name, Scripting::LuaTypeInfo type, Setter setter);
  // A key that writes its value straight into a field: a boolean into a bool, a number into a
  // float (rounded) or an int32_t (truncated toward zero and clamped). The field must outlive
  // the registration. The three-argument form also sets the field to its default now.
  void bindField(const std::string& name, bool* field);
  void bindField(const std::string& name, float* field);
  void bindField(const std::string& name, int32_t* field);
  template <typename T>
  void bindField(const std::string& name, T* field, std::common_type_t<T> initial) {
    *field = initial;
    bindField(name, field);
  }
  // Applies every entry of a table value; EngineException for any other value.
  void runConfigurationFor(Scripting::LuaMember* table);
  // A wrong kind throws EngineException; an unknown name logs and ends the process with status 1
  // (with a second line naming the configuration's source, when one was given).
  void executeConfiguration(std::string name, Scripting::LuaMember* value);
  // Where the tables come from (for example the script's name), for the unknown-key line.
  void setConfigurationSource(const std::string& source) { source_ = source; }
  void assertTypeCorrectness(const std::string& name, Scripting::LuaMember* value, Scripting::LuaTypeInfo kind) const;
  std::string typeToString(Scripting::LuaTypeInfo type) const;

private:
  std::unordered_map<std::string, std::function<void(const std::string&, Scripting::LuaMember*)>> actions_;
  std::string source_;
};

} // namespace Velkor
