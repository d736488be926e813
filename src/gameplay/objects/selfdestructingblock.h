#pragma once

#include "core/eventaggregator.h"
#include "core/timer.h"
#include "gameplay/objects/interactiveobject.h"
#include "gameplay/objects/objectevents.h"

#include <string>

namespace Velkor {

class AudioPlayer;
class Profile;
class Surface;

// A solid block that blows itself up half a second after DestroyLockingBlocks: it records
// the destruction in the profile as the explosion starts, and when the "explode" track has
// run it becomes passable and goes. Built while the profile records it destroyed, it goes
// at once. All such blocks share one key, that of the last checkpoint's level.
class SelfDestructingBlock : public InteractiveObject, public SubscribeTo<Event::DestroyLockingBlocks> {
public:
  static constexpr double DELAY = 0.5;
  static constexpr const char* KEY_SUFFIX = "selfdestructblock-destroyed";

  SelfDestructingBlock(Surface* surface, int id, EventAggregator* events, Profile* profile, AudioPlayer* audio);
  ~SelfDestructingBlock() override;

  void update(double dt) override;
  void handle(const Event::DestroyLockingBlocks& event) override;
  // Passable, hidden and removed, at once.
  void disable();

  std::string key() const;

private:
  void explode();

  Surface* surface_;
  EventAggregator* events_;
  Profile* profile_;
  CountdownTimer explodeTimer_;
  CountdownTimer delayTimer_{DELAY};
  AudioPlayer* audio_;
};

} // namespace Velkor
