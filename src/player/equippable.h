#pragma once

#include "player/itemowner.h"
#include "scripting/scriptedequipment.h"

#include <cstdint>
#include <string>

namespace Velkor {

class ItemSpawner;
class Surface;
class SurfaceRenderer;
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
  virtual void renderDebugOutlines(Surface* outline, SurfaceRenderer* renderer, const ViewPort& view,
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

} // namespace Equippable
} // namespace Velkor
