#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/eventaggregator.h"
#include "core/timer.h"
#include "core/vec.h"
#include "scriptvalues/scriptevents.h"

namespace Velkor {

class AudioPlayer;

namespace Event {
// A lightning strike; room objects that light up listen for it.
struct ThunderStruck {};
} // namespace Event

// A full-screen effect of a room, stepped once per frame while enabled.
class Effect {
public:
  explicit Effect(bool enabled) : enabled(enabled) {}
  virtual void update(double dt) = 0;
  virtual ~Effect() = default;

  bool enabled;
};

// The room's effects, stepped in registration order and switched by name from scripts.
class EffectFramework : private SubscribeTo<Event::ToggleEffect> {
public:
  EffectFramework(EventAggregator* events, AudioPlayer* audio, Point* viewportOffset);
  ~EffectFramework() override;
  EffectFramework(const EffectFramework&) = delete;
  EffectFramework& operator=(const EffectFramework&) = delete;

  // Takes ownership; a name already taken keeps its first effect.
  void registerEffect(const std::string& name, Effect* effect);
  void update(double dt);

private:
  void handle(const Event::ToggleEffect& event) override;

  EventAggregator* events_;
  std::vector<std::unique_ptr<Effect>> effects_;
  std::unordered_map<std::string, Effect*> effectsByName_;
};

// Shakes the view by writing the scene graph's view offset, one queued shake per quake.
class ScreenShake : public Effect, public SubscribeTo<Event::QuakeOccured> {
public:
  struct ActiveModel;
  using Model = std::function<void(double, ActiveModel*)>;

  struct ActiveModel {
    double duration = 0.0;
    double elapsed = 0.0;
    double sinceJitter = 0.0;
    bool finished = false;
    float strength = 0.0f;
    bool sound = false;
    float frequency = 0.0f;
    Model step;
  };

  ScreenShake(EventAggregator* events, AudioPlayer* audio, Point* viewportOffset);
  ~ScreenShake() override;

  void update(double dt) override;
  // Queued even while disabled: the shake runs once the effect is enabled again.
  void handle(const Event::QuakeOccured& event) override;

private:
  void swell(double dt, ActiveModel* model);
  void jitter(double dt, ActiveModel* model);

  std::deque<ActiveModel> active_;
  std::unordered_map<int32_t, Model> models_;
  EventAggregator* events_;
  AudioPlayer* audio_;
  Point* viewportOffset_;
};

// Lightning at random intervals of 3 to 12 s, each strike followed by a rumble.
class Thunder : public Effect {
public:
  Thunder(EventAggregator* events, AudioPlayer* audio);
  void update(double dt) override;

private:
  void strike();
  void rumble();

  EventAggregator* events_;
  AudioPlayer* audio_;
  CountdownTimer strikeTimer_{5.0};
  CountdownTimer rumbleTimer_{0.35};
};

} // namespace Velkor
