#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A zone of weak gravity (behaviour 27), off until a "wind" trigger overlapping it (or an
// initial trigger that is on) switches it on for good.
class Wind : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static constexpr const char* KIND = "wind";
  static constexpr int32_t SCRIPT_TYPE = 21;
  static constexpr float VISCOSITY = 1.2f;
  static constexpr float GRAVITY = -3.0f;
  static constexpr float MAX_SPEED_DOWN = 0.8f;
  static constexpr float MAX_SPEED_UP = 2.4f;

  Wind(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
       const std::string& levelFile);
  ~Wind() override;

  void handle(const Event::ScriptEvent& event) override;
  void enable();
  bool blowing() const;

protected:
  void triggerRespond(const Event::ScriptEvent& event, const std::string& kind) override;
  void triggerInitial(const Event::ScriptEvent& event, bool activated) override;
};

} // namespace Velkor
