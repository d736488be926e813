#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A spike that only looks like one (behaviour 18): it neither blocks nor hurts, and is no
// longer drawn once the profile records the eye of truth.
class FakeSpike : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static constexpr const char* EVT_EYE_TRUTH_PICKED_UP = "eye-truth-picked-up";
  static constexpr const char* EYE_OF_TRUTH_ACQUIRED = "eye-of-truth-acquired";

  FakeSpike(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
            const std::string& levelFile);
  ~FakeSpike() override;

  void handle(const Event::ScriptEvent& event) override;
  void configure();

protected:
  void updateEntity(double) override {}
};

} // namespace Velkor
