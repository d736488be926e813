#pragma once

#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A puff of smoke (behaviour 73) that rises ever faster and drifts to the right while it
// plays "default" and "disappear", then is gone. It stands half a cell left of where it
// was put.
class ChimneySmoke : public NativeEntity {
public:
  ChimneySmoke(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
               const std::string& levelFile);

  double smokeTime() const { return smokeTime_; }

protected:
  void updateEntity(double dt) override;

private:
  Storyboard story_;
  double smokeTime_ = 0.0;
};

} // namespace Velkor
