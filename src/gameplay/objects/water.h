#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A liquid zone (behaviours 25 and 26): the physics lets bodies inside its scaled box fall
// slower, rise at a capped speed and move sideways more slowly.
class Water : public NativeEntity {
public:
  static constexpr int32_t SCRIPT_TYPE = 18;
  static constexpr float VISCOSITY = 1.2f;
  static constexpr float GRAVITY = -3.5f;
  static constexpr float MAX_SPEED_DOWN = 0.8f;
  static constexpr float MAX_SPEED_UP = 2.45f;

  // scale: the factors on the placed box's width (x) and height (y), about its centre.
  Water(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
        const std::string& levelFile, const Point& scale);
};

} // namespace Velkor
