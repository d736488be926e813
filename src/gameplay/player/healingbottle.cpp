/*
 * Healing bottles as a view onto the carrier's profile: counts, level and cooldown are read afresh
 * on each call and written straight back. Using a bottle checks cooldown, health and stock in
 * turn, then heals, takes one bottle off and may set the cooldown flag, which stays until
 * disableCooldown clears it.
 */
#include "gameplay/player/healingbottle.h"

#include "gameplay/player/itemowner.h"
#include "profile/profile.h"
#include "scriptvalues/luatypes.h"

#include <algorithm>

namespace Velkor::Equippable {

struct HealingBottleImpl {
  ItemOwner* owner;

  // The carrier must have a profile: the pointer is dereferenced unchecked.
  Profile& profile() const { return *owner->getProfile(); }
  // Scripts and edited saves may store any number here.
  int number(const std::string& key) const { return Scripting::ToInt(profile().getNumber(key)); }
  // A negative level from an edited save counts as the first.
  int level() const { return std::max(number(BOTTLE_LEVEL), 0); }
};

HealingBottle::HealingBottle(ItemOwner* owner) : impl_(new HealingBottleImpl{owner}) {}

HealingBottle::~HealingBottle() = default;

std::string HealingBottle::iconTrack() const {
  return maxBottles() >= 1 && filledBottles() >= 1 ? "bottle_full" : "bottle_empty";
}

int HealingBottle::maxBottles() const { return impl_->number(MAX_BOTTLES); }

int HealingBottle::filledBottles() const { return impl_->number(FILLED_BOTTLES); }

bool HealingBottle::useBottle() {
  if (cooldownEnabled()) return false;
  const PlayerStats stats = impl_->owner->stats();
  if (stats.hitPoints == stats.maxHitPoints) return false;
  const int filled = filledBottles();
  // Also refuses a negative stored count.
  if (filled <= 0) return false;
  // Levels 0, 1, 2 and 3 heal 4, 6, 8 and 10 points, twice what heartsPerBottle gives; higher
  // levels stay at 10.
  impl_->owner->heal(2 * std::min(impl_->level(), 3) + 4);
  impl_->profile().setNumber(FILLED_BOTTLES, filled - 1, false);
  // The last bottle sets no cooldown, so a refill can be used at once.
  if (filled - 1 > 0) impl_->profile().setBoolean(HEALTH_COOLDOWN, true, true);
  return true;
}

// Sets the count rather than adding to it, capped at the maximum: fill(5) with room for 3 stores
// 3.
void HealingBottle::fill(int count) { impl_->profile().setNumber(FILLED_BOTTLES, std::min(count, maxBottles()), false); }

void HealingBottle::fill() { fill(maxBottles()); }

int HealingBottle::heartsPerBottle() const {
  const int level = impl_->level();
  return level < 4 ? level + 2 : 5;
}

std::string HealingBottle::bottleType() const {
  switch (impl_->level()) {
  case 0: return "inventory.potion.small";
  case 1: return "inventory.potion.medium";
  case 2: return "inventory.potion.large";
  default: return "inventory.potion.grand";
  }
}

void HealingBottle::disableCooldown() { impl_->profile().setBoolean(HEALTH_COOLDOWN, false, true); }

bool HealingBottle::cooldownEnabled() const { return impl_->profile().getBoolean(HEALTH_COOLDOWN); }

} // namespace Velkor::Equippable
