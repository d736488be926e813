#pragma once

#include "gameplay/enemies/shootblock.h"

namespace Velkor {

// A turret that fires the horizontal pair, then the vertical pair.
class FireEyeSkullBoth : public ShootBlock {
public:
  using ShootBlock::ShootBlock;
  void spawnProjectile() override;
};

} // namespace Velkor
