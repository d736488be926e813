#pragma once

#include "core/boundingbox.h"
#include "core/vec.h"

#include <string>

namespace Velkor {

class PhysicsQuery;
class Profile;
class Surface;
struct PhysicalProperties;

// The player as room objects and enemies see it: kept small so they need not rebuild
// whenever the player class changes.
class PlayerPresence {
public:
  virtual ~PlayerPresence() = default;
  virtual Profile* getProfile() const = 0;
  virtual PhysicalProperties* getProperty() const = 0;
  virtual Surface* surface() const = 0;
  virtual PhysicsQuery* physicsEngine() = 0;
  virtual Point center() const = 0;
  virtual Point centerGrid() const = 0;
  virtual BoundingBox getBoundingBox() const = 0;
  virtual BoundingBox getInteractionBox() const = 0;
  virtual bool inAir() const = 0;
  virtual std::string currentlyIn() const = 0;
  virtual void notifyGold(int amount) = 0;
  virtual void setNotificationText(const std::string& text) = 0;
  virtual void tryKill(bool ignoreGodMode) = 0;
  virtual void recoil(PhysicalProperties* other) = 0;
  virtual bool isInvincible() const = 0;
  virtual void heal(int hitPoints) = 0;
  virtual void setPreferredCamSnap(float y) = 0;
};

} // namespace Velkor
