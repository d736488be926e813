#pragma once

#include "gameplay/objects/interactiveobject.h"
#include "physics/phys.h"
#include "render/layout.h"

namespace Velkor {

class EventAggregator;
class Surface;

// Object type 41: a strip along a room's rim that takes the player to the next room. The
// player's touch announces the room change with the portal's connection strings, in
// every physics sub-step it lasts; the stage acts on the first. A portal without a target
// level or arrival id leads nowhere and stays silent.
class EdgePortal : public InteractiveObject, public Collider {
public:
  EdgePortal(Surface* surface, int id, EventAggregator* events, const EdgePortalData& data);

  void update(double) override {}
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;

  const EdgePortalData& data() const { return data_; }

private:
  Surface* surface_;
  EventAggregator* events_;
  EdgePortalData data_;
};

} // namespace Velkor
