#pragma once

#include "core/eventaggregator.h"
#include "gameplay/objects/interactiveobject.h"
#include "scriptvalues/scriptevents.h"

namespace Velkor {

class Surface;

// The visible machinery of the room's traps: "moving" while they are switched on,
// "default" otherwise; every TrapTriggered flips it.
class TrapMechanics : public InteractiveObject, public SubscribeTo<Event::TrapTriggered> {
public:
  TrapMechanics(Surface* surface, int id, EventAggregator* hub);
  ~TrapMechanics() override;

  void update(double dt) override;
  void handle(const Event::TrapTriggered& event) override;

  bool moving() const { return moving_; }

private:
  Surface* surface_;
  EventAggregator* hub_;
  bool moving_ = false;
};

} // namespace Velkor
