#pragma once

#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A burst (behaviour 62): hidden until its storyboard starts, then "explode", one step of
// "post_explode", and gone.
class Explosion : public NativeEntity {
public:
  static constexpr int32_t SCRIPT_TYPE = 38;

  Explosion(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
            const std::string& levelFile);

protected:
  void updateEntity(double dt) override;

private:
  Storyboard story_;
};

} // namespace Velkor
