#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A spat bubble: flies sideways rising ever faster, blinks after 1 s, bursts at 2 s. The
// shield stops it: it plays "block" and bursts.
class BubbleSpew : public NativeEntity {
public:
  BubbleSpew(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile);

  bool blocked() const { return blocked_; }

protected:
  void updateEntity(double dt) override;
  void onAttackBlocked() override;

private:
  AggregateTimer timers_;
  bool blocked_ = false;
  float clock_ = 0.0f;
  float trajectory_ = 0.1f;
};

} // namespace Velkor
