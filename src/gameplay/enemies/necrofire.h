#pragma once

#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A one-shot column of fire: after "delay" it shows, flares up, burns two loops, dies down
// and is gone. Harmful while shown; hits never hurt it.
class NecroFire : public NativeEntity {
public:
  NecroFire(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
            const std::string& levelFile);

protected:
  void updateEntity(double dt) override;

private:
  Storyboard story_;
};

} // namespace Velkor
