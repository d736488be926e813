#pragma once

#include "core/boundingbox.h"
#include "core/vec.h"
#include "scripting/scriptedplayer.h"

#include <cstdint>
#include <string>

namespace Velkor {

class Surface;
class Profile;

namespace PlayerTypes {
// The carrier's equipment state; climbing reaches the items through the equip cycle.
enum State : int32_t { NORMAL = 0, CLIMBING = 1 };
} // namespace PlayerTypes

// What equipment needs of whoever carries it: the player in the game, a still figure on
// the save-slot screen. Items draw as overlays of the carrier's current frame.
class ItemOwner {
public:
  virtual ~ItemOwner() = default;

  virtual Point centerGrid() const = 0;
  virtual Point center() const = 0;
  virtual BoundingBox getBoundingBox() const = 0;
  // 1 facing right, 0 facing left.
  virtual int direction() const = 0;
  // Copies the carrier's placement, look and animation onto the item and draws it.
  virtual void renderEquippedItem(Surface* item) = 0;
  virtual void setAnimationTrack(const std::string& name, bool keepTime) = 0;
  virtual bool inAir() const = 0;
  // Items accept a null profile when built; later operations expect one.
  virtual Profile* getProfile() const = 0;
  virtual PlayerTypes::State state() const = 0;
  virtual void heal(int hitPoints) = 0;
  virtual PlayerStats stats() const = 0;
};

} // namespace Velkor
