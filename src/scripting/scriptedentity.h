#pragma once

#include "core/boundingbox.h"
#include "core/eventaggregator.h"
#include "core/vec.h"
#include "sound/audiotype.h"
#include "render/camera.h"
#include "scriptvalues/scriptevents.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Velkor {

class Surface;

// The faces of a body that are solid, as the physics bodies keep them.
using CollisionMode = int32_t;

namespace Scripting {
class LuaMember;
}

// The enemy side of an entity, which the enemy-only methods of the `entity` binding drive
// (startFlash, bounds, hit, interactsWithPlayerWeapon). Map objects have none.
class ScriptedHostile {
public:
  virtual ~ScriptedHostile() = default;

  // A colour flash without damage, cooldown or sound.
  virtual void startFlash() = 0;
  // The room's level bounds in grid cells.
  virtual Bounds bounds() const = 0;
  // A hit of n through the enemy's damage rules.
  virtual void hit(int n) = 0;
};

// What the `entity` binding drives: a scripted map object or a scripted enemy.
// Every entity receives the script messages published on the hub.
class ScriptedEntity : public SubscribeTo<Event::ScriptEvent> {
public:
  ~ScriptedEntity() override = default;

  virtual void addCollisionBit(CollisionMode bit) = 0;
  virtual void clearCollisionBits() = 0;
  virtual void configure(Scripting::LuaMember*) {}
  // release runs when the handler is dropped.
  virtual void addEventHandler(const std::string& name, std::function<void(Scripting::LuaMember*)> handler,
                               std::function<void()> release) = 0;
  virtual void setAnimationTrack(const std::string& name) = 0;
  virtual void rotate(float degrees) = 0;
  // Centres the entity's box on (x, y).
  virtual void translate(float x, float y) = 0;
  virtual bool controllable() { return true; }
  virtual int hitPointsLeft() const { return 0; }
  virtual void setVisibility(bool visible) = 0;
  virtual Point getGraphCenter() = 0;
  virtual double animationTimeForTrack(std::string name) = 0;
  virtual void show() = 0;
  virtual std::string currentTrack() = 0;
  virtual void makeSound(AudioType::Type type) = 0;
  // Retires the physics body.
  virtual void destroy() = 0;
  // Flags the entity for deletion by its room.
  virtual void remove() = 0;
  virtual void updateVelocityX(float vx) = 0;
  virtual void updateVelocityY(float vy) = 0;
  virtual void updateVelocity(float vx, float vy) = 0;
  virtual Vector2 getVelocity() = 0;
  virtual bool isVisible() = 0;
  virtual BoundingBox getBoundingBox() = 0;
  virtual void setContrast(float contrast) = 0;
  virtual void setBoundingBox(const BoundingBox& box) = 0;
  virtual bool hasTrack(const std::string& name) = 0;
  virtual Surface* surface() const = 0;
  virtual bool damageFlash() = 0;
  // The enemy side, or null for an entity that is no enemy.
  virtual ScriptedHostile* hostile() { return nullptr; }
};

} // namespace Velkor
