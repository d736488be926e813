#pragma once

#include "gameplay/player/itemowner.h"
#include "scripting/scriptedequipment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Velkor {

class ItemSpawner;
struct GameContext;
class SceneDrawTarget;
class Surface;
class TilePhysicsEngine;
struct ViewPort;

namespace Equippable {

// The root of all equipment: what the HUD shows of it.
class InventoryItem {
public:
  virtual ~InventoryItem() = default;
  // The item's track in the HUD icon sheet; empty for no icon.
  virtual std::string iconTrack() const = 0;
};

// An item used with a key and stepped by the equip cycle while selected.
class SecondaryItem : public InventoryItem {
public:
  virtual void advance(double dt, const PlayerTypes::State& state) = 0;
  virtual void render() = 0;
  // The carrier joined a room: bodies join its physics, spawning items keep its spawner.
  virtual void addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) = 0;
  virtual void detachFromGraph(TilePhysicsEngine* engine) = 0;
  // Items with a body draw it with the outline surface through the carrier's draw target.
  virtual void renderDebugOutlines(Surface* outline, SceneDrawTarget* target, const ViewPort& view,
                                   const Point& offset, const Vector2& translation) const = 0;
  virtual bool active() const = 0;
  virtual void keyUp() = 0;
  virtual void keyDown() = 0;
  virtual void stateChange(PlayerTypes::State state) = 0;
  virtual void unequip() = 0;
  // -1: the item uses no ammunition.
  virtual int ammoCount() const { return ammo; }

protected:
  int32_t ammo = -1;
};

// The item spawner of each room the carrier joined and did not leave, and the room joined
// last, for items that put things into the room. A room keeps the first spawner it came with.
class RoomSpawners {
public:
  void join(TilePhysicsEngine* engine, ItemSpawner* spawner);
  // The room left may be freed next: it is forgotten, also as the current one.
  void leave(TilePhysicsEngine* engine);
  // The current room's spawner, or null outside a room.
  ItemSpawner* current() const;

private:
  TilePhysicsEngine* engine_ = nullptr;
  std::unordered_map<TilePhysicsEngine*, ItemSpawner*> spawners_;
};

// A sprite for an item from the resource index (std::out_of_range for a missing key), at depth z.
std::unique_ptr<Surface> MakeItemSprite(GameContext* context, const std::string& key, float z);
// Draws a body's box with the outline surface, where the carrier draws its own outlines.
void DrawBoxOutline(Surface* outline, SceneDrawTarget* target, const BoundingBox& box);

} // namespace Equippable
} // namespace Velkor
