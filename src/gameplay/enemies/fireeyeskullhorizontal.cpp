/*
 * Answers a spawn request with the inherited horizontal pair helper alone.
 */
#include "gameplay/enemies/fireeyeskullhorizontal.h"

namespace Velkor {

void FireEyeSkullHorizontal::spawnProjectile() {
  fireHorizontalPair();
}

} // namespace Velkor
