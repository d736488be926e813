#pragma once

#include "core/inputtypes.h"

#include <cstdint>

namespace Velkor {

namespace Equippable {
// The sword's stance as the player script sets it; 3 counts as a forward strike.
enum FightStance : int32_t { NO_STRIKE = 0, FORWARD_STRIKE = 1, DOWNWARD_STRIKE = 2, FORWARD_STRIKE_ALT = 3 };
} // namespace Equippable

// What the `weapon` binding drives: the player's sword.
class ScriptedSword {
public:
  virtual ~ScriptedSword() = default;
  virtual void setStance(Equippable::FightStance stance) = 0;
};

// What the `equipped` binding drives: the equip cycle of the secondary items.
class ScriptedEquipCycle {
public:
  virtual ~ScriptedEquipCycle() = default;
  virtual void actionKeyPressed(InputAction action) = 0;
  virtual void actionKeyReleased(InputAction action) = 0;
  // The selected item is in use.
  virtual bool active() const = 0;
  virtual void climb() = 0;
  virtual void normal() = 0;
  // The selected slot, -1 when the cycle is empty.
  virtual int index() const = 0;
};

} // namespace Velkor
