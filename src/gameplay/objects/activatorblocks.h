#pragma once

#include "core/eventaggregator.h"
#include "gameplay/objects/interactiveobject.h"
#include "gameplay/objects/objectevents.h"

namespace Velkor {

class Surface;

// A switch block: solid and opaque in one switch state, passable and see-through in the
// other. A room holds two sets that trade places at every switch hit.
class ActivatorBlock : public InteractiveObject, public SubscribeTo<Event::ActivatorStateChanged> {
public:
  enum BlockMode : int32_t { SOLID = 0, PASSABLE = 1 };
  static constexpr float PASSABLE_ALPHA = 0.3f;

  ActivatorBlock(Surface* surface, int id, EventAggregator* events, bool state);
  ~ActivatorBlock() override;

  void update(double dt) override;
  void handle(const Event::ActivatorStateChanged& event) override;
  virtual BlockMode getBlockMode(bool state) const = 0;

  bool state() const { return state_; }

private:
  Surface* surface_;
  bool state_;
  EventAggregator* events_;
};

// Object type 23: passable until the first switch hit.
class FirstActivatorBlock : public ActivatorBlock {
public:
  FirstActivatorBlock(Surface* surface, int id, EventAggregator* events) : ActivatorBlock(surface, id, events, false) {}
  BlockMode getBlockMode(bool state) const override { return state ? SOLID : PASSABLE; }
};

// Object type 24: solid until the first switch hit.
class SecondActivatorBlock : public ActivatorBlock {
public:
  SecondActivatorBlock(Surface* surface, int id, EventAggregator* events)
      : ActivatorBlock(surface, id, events, false) {}
  BlockMode getBlockMode(bool state) const override { return state ? PASSABLE : SOLID; }
};

} // namespace Velkor
