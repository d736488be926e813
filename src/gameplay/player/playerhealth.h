#pragma once

#include "gameplay/enemies/entity.h"

#include <cstdint>

namespace Velkor {

// The player's hit points: a main pool and a temporary one that absorbs hits first.
// Defence applies to each pool that is hit.
class PlayerHealth {
public:
  PlayerHealth(int32_t maxHitPoints, int32_t hitPoints);

  void hit(int32_t damage);
  // Empties the main pool; the temporary one stays.
  void kill();
  void defence(int32_t defence);
  void heal(int32_t n);
  void heal();
  void healTemp(int32_t n);
  // Both pools get the new maximum; hit points are left as they are.
  void updateMaxHitPoints(int32_t maximum);

  int32_t getHitPoints() const { return main_.getHitPoints(); }
  int32_t getMaxHitpoints() const { return main_.getMaxHitpoints(); }
  int32_t getTempHitPoints() const { return temporary_.getHitPoints(); }
  int32_t getDefence() const { return main_.getDefence(); }
  bool noHealthLeft() const { return main_.noHealthLeft(); }

private:
  Entity main_;
  Entity temporary_;
};

} // namespace Velkor
