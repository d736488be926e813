#pragma once

#include "scripting/binder.h"

#include <memory>
#include <string>

namespace Velkor {
class ScriptedSpawner;
class Surface;
}

namespace Velkor::Scripting {

class LuaMember;

// The global `items`: objects spawned into the room through its item spawner. A script
// without a spawner gets an error naming the method it called.
class ItemsLua {
public:
  static const char className[];
  static const BindingMethod<ItemsLua> Register[];

  // What a spawn call passes: resource, position and depth, argument table, script.
  struct Args {
    std::string resource;
    std::string script;
    int id = -1;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::unique_ptr<LuaMember> arguments;
  };

  explicit ItemsLua(ScriptedSpawner* spawner) : spawner_(spawner) {}

  void setSpawner(ScriptedSpawner* spawner) { spawner_ = spawner; }

  int spawn(lua_State* L);
  int spawnGrid(lua_State* L);
  int rm(lua_State* L);
  int spawnCentered(lua_State* L);

private:
  using SpawnMethod = Surface* (ScriptedSpawner::*)(const std::string&, int*, float, float, float,
                                                    std::unique_ptr<LuaMember>, const std::string&) const;
  int spawnWith(lua_State* L, SpawnMethod method);
  ScriptedSpawner& spawner(lua_State* L) const;

  ScriptedSpawner* spawner_;
};

} // namespace Velkor::Scripting
