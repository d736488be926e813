#pragma once

#include "core/eventaggregator.h"
#include "gameplay/objects/interactiveobject.h"
#include "physics/phys.h"
#include "scriptvalues/scriptevents.h"

namespace Velkor {

class PlayerPresence;
class Surface;

// An invisible zone that holds the camera at its row's height while the player is in
// it, until a script raises DisableCamSnaps.
class CamSnap : public InteractiveObject, public Collider, public SubscribeTo<Event::DisableCamSnaps> {
public:
  CamSnap(Surface* surface, int id, EventAggregator* events, PlayerPresence* player);
  ~CamSnap() override;

  void update(double) override {}
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;
  void handle(const Event::DisableCamSnaps& event) override;

  float snapY() const { return snapY_; }
  bool enabled() const { return enabled_; }

private:
  bool enabled_ = true;
  EventAggregator* events_;
  Surface* surface_;
  PlayerPresence* player_;
  float snapY_;
};

} // namespace Velkor
