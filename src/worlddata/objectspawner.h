#pragma once

#include "core/resource.h"

#include <memory>
#include <string>

namespace Velkor {

class ModifyGraph;
class Surface;
class SurfaceComposer;
namespace Scripting {
class LuaMember;
}

// Makes room objects during play from a resource name: the surface, sized to one
// frame of its picture (16 pixels a grid cell), placed, and handed to the room, which
// registers its body and turns it into an object.
class ObjectSpawner {
public:
  ObjectSpawner(ModifyGraph* graph, const ResourceIndex& resources, SurfaceComposer* composer);

  // Top-left corner at (x, y) in screen coordinates, depth 0. An unknown name raises
  // std::out_of_range; nothing is added then.
  Surface* spawnToRealCoords(const std::string& name, int* id, float x, float y,
                             std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const;
  // At grid cell (gx, gy) with a dynamic body. An empty name makes an invisible entity
  // of object type 39, one cell in size, that only runs the script; an unknown name
  // raises EngineException.
  Surface* spawnToGrid(const std::string& name, int* id, float gx, float gy,
                       std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const;
  void tryRemove(int id) const;

private:
  ModifyGraph* graph_;
  ResourceIndex resources_;
  SurfaceComposer* composer_;
};

} // namespace Velkor
