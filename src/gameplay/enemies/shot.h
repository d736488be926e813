#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// What enemy shots share: they fly at ("vx", "vy") of their level arguments, hurt the player
// by "damage" on contact, let the sword pass, can be blocked by the shield, and die without
// loot or sound.
class Shot : public NativeEntity {
protected:
  // damage is the default of "damage" for the kind.
  Shot(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
       const std::string& levelFile, int damage);

  // Sets the body's velocity to (vx, vy).
  void launch();

  float vx_ = 0.0f;
  float vy_ = 0.0f;
  int damage_;
};

} // namespace Velkor
