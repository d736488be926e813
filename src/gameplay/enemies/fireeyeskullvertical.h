#pragma once

#include "gameplay/enemies/shootblock.h"

namespace Velkor {

// A turret that fires one fireball up and one down.
class FireEyeSkullVertical : public ShootBlock {
public:
  using ShootBlock::ShootBlock;
  void spawnProjectile() override;
};

} // namespace Velkor
