#pragma once

#include "gameplay/enemies/shootblock.h"

namespace Velkor {

// A turret that fires one fireball right and one left.
class FireEyeSkullHorizontal : public ShootBlock {
public:
  using ShootBlock::ShootBlock;
  void spawnProjectile() override;
};

} // namespace Velkor
