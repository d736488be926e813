#pragma once

#include "scriptvalues/scriptevents.h"

#include "core/boundingbox.h"
#include "core/inputtypes.h"
#include "core/vec.h"

#include <cstdint>
#include <string>

namespace Velkor {

class Surface;
struct PhysicalProperties;
class PhysicsQuery;
class Profile;
class ScriptedCamera;
class ScriptedSword;
class ScriptedEquipCycle;
namespace Scripting {
class LuaMember;
}

// The player's health as its carrier and scripts read it.
struct PlayerStats {
  int32_t hitPoints = 0;
  int32_t maxHitPoints = 0;
  int32_t tempHitPoints = 0;
};

// What the `player` and `controller` bindings drive: the player character. The sprite,
// body and profile are handed out for the bindings that work on them directly.
class ScriptedPlayer {
public:
  virtual ~ScriptedPlayer() = default;

  virtual Surface* surface() const = 0;
  virtual PhysicalProperties* getProperty() const = 0;
  virtual PhysicsQuery* physicsEngine() = 0;
  virtual Profile* getProfile() const = 0;
  // What the `camera`, `weapon` and `equipped` bindings drive; null while the player has none.
  virtual ScriptedCamera* scriptedCamera() = 0;
  virtual ScriptedSword* scriptedSword() = 0;
  virtual ScriptedEquipCycle* scriptedEquipCycle() = 0;

  virtual void lock() = 0;
  virtual void unlock() = 0;
  virtual BoundingBox getBoundingBox() const = 0;
  // The body centre, raised a little.
  virtual Point center() const = 0;
  // Centres the body on (x, y) as center() reports it.
  virtual void translate(float x, float y) = 0;
  // keepTime false starts a different track from its first frame.
  virtual void setAnimationTrack(const std::string& name, bool keepTime) = 0;
  virtual void setVisibility(bool visible) const = 0;
  virtual bool isVisible() const = 0;
  virtual void setContrast(float contrast) const = 0;
  virtual void setNotificationText(const std::string& text) = 0;
  virtual void notifyGold(int amount) = 0;
  virtual void updateVelocityX(float vx) = 0;
  virtual void updateVelocityY(float vy) = 0;
  virtual void updateVelocity(float vx, float vy) = 0;
  virtual Vector2 getVelocity() const = 0;
  virtual bool inAir() const = 0;
  virtual bool aboutToLand() const = 0;
  virtual bool isGraced() const = 0;
  virtual void cancelGrace() = 0;
  virtual bool graceCancelled() const = 0;
  virtual void configure(Scripting::LuaMember* table) = 0;
  // args may be null (the script then gets an empty table).
  virtual void fsmInput(const std::string& name, Scripting::LuaMember* args) = 0;
  virtual std::string fsmState() const = 0;
  virtual PlayerStats stats() const = 0;
  virtual void heal(int hitPoints) = 0;
  virtual void healTemp(int hitPoints) = 0;
  virtual void hit(float multiplier, int damage) = 0;
  virtual bool isInvincible() const = 0;
  virtual void setRegenerateFlag(bool on) = 0;
  virtual bool isRegenerating() const = 0;
  virtual BoundingBox getInteractionBox() const = 0;
  virtual std::string currentlyIn() const = 0;
  virtual void fillBottles() = 0;

  // A virtual key is one a script presses: it counts even while the player is locked.
  virtual void actionKeyPressed(InputAction action, bool virtualKey) = 0;
  virtual void actionKeyReleased(InputAction action, bool virtualKey) = 0;
  // Whether any bit of the mask is held.
  virtual bool hasInputBit(int mask) const = 0;
};

} // namespace Velkor
