#pragma once

#include "core/resource.h"
#include "scripting/scriptedspawner.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Velkor {

class ModifyGraph;
class Player;
class SurfaceComposer;
struct ItemSpawnerImpl;

// The per-room service through which everything made during play enters the room:
// loot, projectiles, particles, parts of blocks and what scripts spawn. It only places
// and configures; the room makes the object and owns it.
class ItemSpawner : public ScriptedSpawner {
public:
  // The side loot flies to: LEFT towards negative x, anything else towards positive x.
  enum Direction : int32_t { LEFT = 0, RIGHT = 1 };

  ItemSpawner(ModifyGraph* graph, Player* player, const ResourceIndex& resources, SurfaceComposer* composer);
  ~ItemSpawner() override;
  ItemSpawner(const ItemSpawner&) = delete;
  ItemSpawner& operator=(const ItemSpawner&) = delete;

  // Top-left corner at (x, y) in screen coordinates, depth z. An unknown key raises
  // std::out_of_range.
  Surface* spawn(const std::string& resource, int* id, float x, float y, float z,
                 std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const override;
  // (x, y) in grid cells; an unknown key raises EngineException, an empty one makes an
  // invisible scripted entity.
  Surface* spawnGrid(const std::string& resource, int* id, float x, float y, float z,
                     std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const override;
  // As spawn, with the body's box centred on (x, y). An unknown key raises
  // std::out_of_range before anything is added; a surface the room gives no body is
  // removed again and raises EntityException.
  Surface* spawnCentered(const std::string& resource, int* id, float x, float y, float z,
                         std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const override;
  void tryRemove(int id) override;

  // One roll of minor loot thrown from (x, y) to the given side.
  void createMinorLootDrop(float x, float y, Direction direction) const;

private:
  std::unique_ptr<ItemSpawnerImpl> impl_;
};

} // namespace Velkor
