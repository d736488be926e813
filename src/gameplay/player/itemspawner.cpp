/*
 * Puts objects into a room by passing key, position, arguments and script to an object spawner and
 * then adjusting the surface that comes back. Depth is set afterwards, since the object spawner
 * takes only x and y. The centred variant also shifts the body's box, and a loot drop rolls its
 * own key and throws the body instead.
 */
#include "gameplay/player/itemspawner.h"

#include "core/exceptions.h"
#include "physics/phys.h"
#include "gameplay/player/minorloot.h"
#include "render/luamember.h"
#include "render/surface.h"
#include "worlddata/objectspawner.h"

#include <cstdlib>

namespace Velkor {

struct ItemSpawnerImpl {
  Player* player;
  ModifyGraph* graph;
  ObjectSpawner objects;
};

ItemSpawner::ItemSpawner(ModifyGraph* graph, Player* player, const ResourceIndex& resources,
                         SurfaceComposer* composer)
    : impl_(new ItemSpawnerImpl{player, graph, ObjectSpawner(graph, resources, composer)}) {}

ItemSpawner::~ItemSpawner() = default;

Surface* ItemSpawner::spawn(const std::string& resource, int* id, float x, float y, float z,
                            std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const {
  Surface* surface = impl_->objects.spawnToRealCoords(resource, id, x, y, std::move(args), script);
  surface->translate(AXIS_Z, z);
  return surface;
}

Surface* ItemSpawner::spawnGrid(const std::string& resource, int* id, float x, float y, float z,
                                std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const {
  Surface* surface = impl_->objects.spawnToGrid(resource, id, x, y, std::move(args), script);
  surface->translate(AXIS_Z, z);
  return surface;
}

Surface* ItemSpawner::spawnCentered(const std::string& resource, int* id, float x, float y, float z,
                                    std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const {
  // The room gives every surface spawned on its collision layer a body, so a missing one
  // means a room that refused it: the object is taken out again before the failure is reported.
  int given = -1;
  // The id is caught locally so that the object can be removed even when the caller passed no id
  // pointer.
  Surface* surface = spawn(resource, &given, x, y, z, std::move(args), script);
  if (id != nullptr) *id = given;
  PhysicalProperties* body = surface->body;
  if (body == nullptr) {
    impl_->objects.tryRemove(given);
    throw EntityException(
        "Could not spawn entity. No properties set, and centering non-property objects isn't implemented yet.");
  }
  // The box hangs down from its top-left corner with y growing upwards, so half the width comes
  // off x and half the height goes onto y: a 0.2 by 0.4 box spawned at (1, 1) ends with its corner
  // at (0.9, 1.2).
  body->bb.x -= body->bb.width / 2.0f;
  body->bb.y += body->bb.height / 2.0f;
  return surface;
}

void ItemSpawner::tryRemove(int id) { impl_->objects.tryRemove(id); }

void ItemSpawner::createMinorLootDrop(float x, float y, Direction direction) const {
  const std::string key = MinorLoot::Roll(impl_->player);
  if (key.empty()) return;
  Surface* surface = impl_->objects.spawnToRealCoords(key, nullptr, x, y, nullptr, "");
  PhysicalProperties* body = surface->body;
  if (body == nullptr) return;
  const int r1 = std::rand();
  const int r2 = std::rand();
  const float side = direction == LEFT ? -1.0f : 1.0f;
  body->gravity = true;
  // Upward speed falls between 1.00 and 1.99 and sideways speed between 0.30 and 0.74: an r1 of
  // 250 gives (50 + 100) / 100 = 1.5.
  body->velocity.y = static_cast<float>(r1 % 100 + 100) / 100.0f;
  body->velocity.x = side * static_cast<float>(r2 % 45 + 30) / 100.0f;
}

} // namespace Velkor
