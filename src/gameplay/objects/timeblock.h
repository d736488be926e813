#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A block (behaviour 44) that every overlapping time-block trigger
// toggles between open and solid.
class TimeBlock : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static constexpr const char* KIND = "time-block";

  TimeBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
            const std::string& levelFile);
  ~TimeBlock() override;

  void handle(const Event::ScriptEvent& event) override;
  void enable();
  void disable();
  bool active() const { return active_; }

protected:
  void triggerRespond(const Event::ScriptEvent& event, const std::string& kind) override;

private:
  void setTrack(const std::string& track);

  bool active_ = false;
};

} // namespace Velkor
