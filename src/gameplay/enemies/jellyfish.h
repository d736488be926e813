#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"
#include "scriptvalues/scriptevents.h"

namespace Velkor {

// A jellyfish floating in place: it bobs, hurts on touch, cannot be worn down, and panics
// for a moment when struck or when the player is hurt right next to it.
class JellyFish : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  // The script message that tells the player was hurt.
  static const std::string EVT_PLAYER_HURT;

  JellyFish(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
            const std::string& levelFile);
  ~JellyFish() override;

  using NativeEntity::handle;
  void handle(const Event::ScriptEvent& event) override;
  // Restarts the 1.5 s panic.
  void applyPanic();

  double bobTime() const { return bobTime_; }

protected:
  void updateEntity(double dt) override;

private:
  AggregateTimer jellyTimers_;
  double bobTime_ = 0.0;
};

} // namespace Velkor
