#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/eventaggregator.h"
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

} // namespace Velkor
