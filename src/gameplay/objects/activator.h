#pragma once

#include "core/eventaggregator.h"
#include "core/timer.h"
#include "gameplay/objects/interactiveobject.h"
#include "gameplay/objects/objectevents.h"
#include "physics/phys.h"

namespace Velkor {

class AudioPlayer;
class Surface;

// A switch (object type 22), struck by the player's sword or arrow. Every hit flips the
// room's one switch state for all switches and switch blocks at once; the switch struck
// is stunned for a moment so that one swing counts once.
class Activator : public InteractiveObject, public Collider, public SubscribeTo<Event::ActivatorStateChanged> {
public:
  static constexpr double STUN_SECONDS = 0.2;
  static constexpr int32_t PLAYER_ARROW = 37;
  static constexpr int32_t PLAYER_WEAPON = 99999999;

  Activator(Surface* surface, int id, Surface* playerSurface, AudioPlayer* audio, EventAggregator* events);
  ~Activator() override;

  void update(double dt) override;
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;
  void handle(const Event::ActivatorStateChanged& event) override;

  bool state() const { return state_; }
  bool stunned() const { return stunned_; }

private:
  CountdownTimer stunTimer_{STUN_SECONDS};
  Surface* surface_;
  Surface* playerSurface_;
  AudioPlayer* audio_;
  EventAggregator* events_;
  bool stunned_ = false;
  bool state_ = false;
};

} // namespace Velkor
