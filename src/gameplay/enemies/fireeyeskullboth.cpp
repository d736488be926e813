/*
 * Answers a spawn request with both inherited pair helpers, horizontal first.
 */
#include "gameplay/enemies/fireeyeskullboth.h"

namespace Velkor {

void FireEyeSkullBoth::spawnProjectile() {
  fireHorizontalPair();
  fireVerticalPair();
}

} // namespace Velkor
