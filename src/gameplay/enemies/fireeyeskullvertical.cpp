/*
 * Answers a spawn request with the inherited vertical pair helper alone.
 */
#include "gameplay/enemies/fireeyeskullvertical.h"

namespace Velkor {

void FireEyeSkullVertical::spawnProjectile() {
  fireVerticalPair();
}

} // namespace Velkor
