#pragma once

#include <cstdint>

namespace Velkor {

// The hit points of anything that can be hurt: every enemy keeps one, the player's
// health two (main and temporary).
class Entity {
public:
  Entity(int32_t maxHitPoints, int32_t hitPoints) : maxHitPoints_(maxHitPoints), hitPoints_(hitPoints) {}

  // Takes n less the defence, but always at least one point; never below 0.
  void hit(int32_t n);
  void kill() { hitPoints_ = 0; }
  void heal(int32_t n);
  void heal() { hitPoints_ = maxHitPoints_; }
  void defence(int32_t n) { defence_ = n; }
  void updateMaxHitPoints(int32_t n) { maxHitPoints_ = n; }

  int32_t getHitPoints() const { return hitPoints_; }
  int32_t getMaxHitpoints() const { return maxHitPoints_; }
  int32_t getDefence() const { return defence_; }
  bool noHealthLeft() const { return hitPoints_ == 0; }

private:
  int32_t maxHitPoints_;
  int32_t hitPoints_;
  int32_t defence_ = 0;
};

} // namespace Velkor
