#pragma once

#include "gameplay/objects/interactiveobject.h"
#include "physics/phys.h"

namespace Velkor {

class AudioPlayer;
class Surface;

// A map door that plays its opening once something touches it while its body is
// activated. It only changes its picture: travel through doors is the door scripts' work.
class Door : public InteractiveObject, public Collider {
public:
  Door(Surface* surface, int id, AudioPlayer* audio);

  void update(double dt) override;
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;

  double elapsed() const { return elapsed_; }

private:
  AudioPlayer* audio_;
  Surface* surface_;
  // Counted while the body is activated, from construction on; never reset.
  double elapsed_ = 0.0;
  double openDuration_;
};

} // namespace Velkor
