#pragma once

#include "core/eventaggregator.h"
#include "core/timer.h"
#include "gameplay/objects/interactiveobject.h"
#include "render/effectframework.h"

namespace Velkor {

class AudioPlayer;
class Surface;

// A window in the scenery that lights up with every lightning strike: "thunder" once
// through, then "default". A strike while it is lit keeps it lit for the full length again.
class ThunderWindow : public InteractiveObject, public SubscribeTo<Event::ThunderStruck> {
public:
  ThunderWindow(Surface* surface, int id, AudioPlayer* audio, EventAggregator* hub);
  ~ThunderWindow() override;

  void update(double dt) override;
  void handle(const Event::ThunderStruck& event) override;

  const CountdownTimer& flash() const { return flash_; }

private:
  CountdownTimer flash_;
  EventAggregator* hub_;
  Surface* surface_;
  AudioPlayer* audio_;
};

} // namespace Velkor
