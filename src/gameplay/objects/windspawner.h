#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// An invisible emitter (behaviour 45) that, once a "wind" trigger starts it, throws wind
// particles upwards at random intervals, the first after its "delay", until a trigger with
// "disable" true pauses it.
class WindSpawner : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static constexpr const char* KIND = "wind";
  static constexpr const char* PARTICLES = "RESOURCES\\PARTICLES\\WIND-PARTICLES";
  static constexpr int INTERVAL_TIMER = 1;
  static constexpr int DELAY_TIMER = 2;
  static constexpr double FIRST_INTERVAL = 0.5;
  static constexpr double DEFAULT_LIFETIME = 1.5;

  WindSpawner(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
              const std::string& levelFile);
  ~WindSpawner() override;

  void handle(const Event::ScriptEvent& event) override;
  // Emits one particle of the given lifetime and arms the next.
  void spawn(double lifetime);

  const AggregateTimer& timers() const { return timers_; }
  double maxTime() const { return maxTime_; }

protected:
  void updateEntity(double dt) override;
  void triggerRespond(const Event::ScriptEvent& event, const std::string& kind) override;
  void triggerInitial(const Event::ScriptEvent& event, bool activated) override;

private:
  AggregateTimer timers_;
  double maxTime_;
};

} // namespace Velkor
