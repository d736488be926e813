#pragma once

#include "gameplay/player/equippable.h"

#include <memory>
#include <string>

namespace Velkor {

class ItemOwner;

namespace Equippable {

struct HealingBottleImpl;

// The carrier's healing bottles. Every count and flag lives in the carrier's profile, so
// any number of bottles made over one carrier see the same bottles.
class HealingBottle : public InventoryItem {
public:
  explicit HealingBottle(ItemOwner* owner);
  ~HealingBottle() override;
  HealingBottle(const HealingBottle&) = delete;
  HealingBottle& operator=(const HealingBottle&) = delete;

  std::string iconTrack() const override;
  int maxBottles() const;
  int filledBottles() const;
  // Heals the carrier with one filled bottle; refused during the cooldown, at full
  // health and with no bottle filled. Using one that leaves others filled starts the cooldown.
  bool useBottle();
  void fill(int count);
  void fill();
  int heartsPerBottle() const;
  // The text key of the bottle's size.
  std::string bottleType() const;
  void disableCooldown();
  bool cooldownEnabled() const;

private:
  std::unique_ptr<HealingBottleImpl> impl_;
};

} // namespace Equippable
} // namespace Velkor
