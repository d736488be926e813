#pragma once

#include "scripting/luatypes.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace Velkor {

// Lets a script configure an engine object with one table: each accepted key is
// registered once with the value kind it expects and a setter.
class Configurable {
public:
  using Setter = std::function<void(Scripting::LuaMember*)>;

  // The first registration of a name stays.
  void createAction(const std::string& name, Scripting::LuaTypeInfo type, Setter setter);
  // Applies every entry of a table value; EngineException for any other value.
  void runConfigurationFor(Scripting::LuaMember* table);
  // A wrong kind throws EngineException; an unknown name logs and ends the process with status 1.
  void executeConfiguration(std::string name, Scripting::LuaMember* value);
  void assertTypeCorrectness(const std::string& name, Scripting::LuaMember* value, Scripting::LuaTypeInfo kind) const;
  std::string typeToString(Scripting::LuaTypeInfo type) const;

private:
  std::unordered_map<std::string, std::function<void(const std::string&, Scripting::LuaMember*)>> actions_;
};

} // namespace Velkor
