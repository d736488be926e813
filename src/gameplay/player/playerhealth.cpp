/*
 * Forwards each call to one or both of two Entity pools; only a hit carries over from one pool to
 * the other.
 */
#include "gameplay/player/playerhealth.h"

#include <cstdint>

namespace Velkor {

PlayerHealth::PlayerHealth(int32_t maxHitPoints, int32_t hitPoints)
    : main_(maxHitPoints, hitPoints), temporary_(maxHitPoints, 0) {}

void PlayerHealth::hit(int32_t damage) {
  // Taken before the temporary pool changes: with 20 temporary points, damage 50 leaves 30 for the
  // main pool, which is passed on only if the temporary pool ends up empty.
  const int64_t rest = int64_t{damage} - temporary_.getHitPoints();
  if (temporary_.getHitPoints() > 0) temporary_.hit(damage);
  if (rest > 0 && temporary_.getHitPoints() == 0) main_.hit(static_cast<int32_t>(rest));
}

void PlayerHealth::kill() { main_.kill(); }

void PlayerHealth::defence(int32_t defence) {
  main_.defence(defence);
  temporary_.defence(defence);
}

void PlayerHealth::heal(int32_t n) { main_.heal(n); }

void PlayerHealth::heal() { main_.heal(); }

void PlayerHealth::healTemp(int32_t n) { temporary_.heal(n); }

void PlayerHealth::updateMaxHitPoints(int32_t maximum) {
  main_.updateMaxHitPoints(maximum);
  temporary_.updateMaxHitPoints(maximum);
}

} // namespace Velkor
