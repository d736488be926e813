#include "gameplay/enemies/entity.h"

#include <algorithm>
#include <cstdint>

namespace Velkor {

void Entity::hit(int32_t n) {
  // Widened so that an extreme defence or hit cannot overflow.
  const int64_t damage = std::max<int64_t>(int64_t{n} - defence_, 1);
  hitPoints_ = static_cast<int32_t>(std::max<int64_t>(int64_t{hitPoints_} - damage, 0));
}

void Entity::heal(int32_t n) {
  // A negative amount never takes the hit points below 0.
  const int64_t healed = std::min<int64_t>(int64_t{hitPoints_} + n, maxHitPoints_);
  hitPoints_ = static_cast<int32_t>(std::max<int64_t>(healed, 0));
}

} // namespace Velkor
