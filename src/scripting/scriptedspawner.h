#pragma once

#include <memory>
#include <string>

namespace Velkor {

class Surface;
namespace Scripting {
class LuaMember;
}

// What the `items` binding drives: the room's item spawner. Positions are screen
// coordinates (spawn, spawnCentered) or grid cells (spawnGrid); an empty script keeps
// the resource's own; id, when not null, receives the new object's id.
class ScriptedSpawner {
public:
  virtual ~ScriptedSpawner() = default;
  virtual Surface* spawn(const std::string& resource, int* id, float x, float y, float z,
                         std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const = 0;
  virtual Surface* spawnGrid(const std::string& resource, int* id, float x, float y, float z,
                             std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const = 0;
  virtual Surface* spawnCentered(const std::string& resource, int* id, float x, float y, float z,
                                 std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const = 0;
  virtual void tryRemove(int id) = 0;
};

} // namespace Velkor
