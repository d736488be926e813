/*
 * Runs a room's view shake and thunder, which meet only through events. Thunder's timers publish
 * quakes, ScreenShake queues a shake for each quake it accepts, and its update steps the queue and
 * writes the shared view offset. ToggleEffect events switch an effect by name, and a disabled
 * effect is not stepped, so its timers and queued shakes stand still. The event aggregator must
 * outlive the framework, because the destructors unsubscribe from it.
 */
#include "render/effectframework.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>

#include "core/timer.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"

namespace Velkor {

namespace {

constexpr float PI = 3.1415927f;
constexpr double JITTER_INTERVAL = 0.03;

} // namespace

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
    // The model's function, copied from models_; it captures the ScreenShake, so a queued shake
    // must not outlive it.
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

EffectFramework::EffectFramework(EventAggregator* events, AudioPlayer* audio, Point* viewportOffset)
    : events_(events) {
  // ScreenShake is stepped before Thunder, so a quake that Thunder publishes first moves the view
  // in a later update.
  registerEffect("ScreenShake", new ScreenShake(events, audio, viewportOffset));
  registerEffect("Thunder", new Thunder(events, audio));
  events_->subscribe<Event::ToggleEffect>(this);
}

EffectFramework::~EffectFramework() {
  events_->unsubscribe<Event::ToggleEffect>(this);
}

void EffectFramework::registerEffect(const std::string& name, Effect* effect) {
  effects_.emplace_back(effect);
  // emplace leaves an existing name alone; a second effect under that name is still owned and
  // stepped, but events cannot reach it.
  effectsByName_.emplace(name, effect);
}

void EffectFramework::update(double dt) {
  for (const auto& effect : effects_) {
    if (effect->enabled) effect->update(dt);
  }
}

void EffectFramework::handle(const Event::ToggleEffect& event) {
  const auto it = effectsByName_.find(event.name);
  if (it != effectsByName_.end()) it->second->enabled = event.enabled;
}

ScreenShake::ScreenShake(EventAggregator* events, AudioPlayer* audio, Point* viewportOffset)
    : Effect(true), events_(events), audio_(audio), viewportOffset_(viewportOffset) {
  models_[Event::QuakeOccured::SINE] = [this](double dt, ActiveModel* model) { swell(dt, model); };
  models_[Event::QuakeOccured::JITTER] = [this](double dt, ActiveModel* model) { jitter(dt, model); };
  events_->subscribe<Event::QuakeOccured>(this);
}

ScreenShake::~ScreenShake() {
  events_->unsubscribe<Event::QuakeOccured>(this);
}

void ScreenShake::handle(const Event::QuakeOccured& event) {
  const auto model = models_.find(event.model);
  // A shake without a positive duration would have no finite frequency.
  if (model == models_.end() || !(event.duration > 0.0)) return;
  ActiveModel shake;
  shake.duration = event.duration;
  shake.strength = event.strength;
  shake.sound = event.sound;
  // Half a sine wave spans the whole duration: for 2 s the frequency is about 1.57, so the swell
  // peaks at 1 s and is back near zero at 2 s.
  shake.frequency = PI / float(event.duration);
  shake.step = model->second;
  active_.push_back(std::move(shake));
}

void ScreenShake::update(double dt) {
  // Every queued shake advances in each update. The steps assign the offset instead of adding to
  // it, so when several write in one frame the last in the queue decides.
  for (ActiveModel& model : active_) model.step(dt, &model);
  // A finished shake behind an unfinished one keeps running until those ahead end.
  while (!active_.empty() && active_.front().finished) active_.pop_front();
}

void ScreenShake::swell(double dt, ActiveModel* model) {
  const float t = float(model->elapsed);
  // The envelope drives both the rumble's volume and the size of the movement: strength 0.3 gives
  // at most 0.003 of offset per axis. Different rates for x and y keep the view from moving along
  // a straight line.
  const float a = model->strength * std::sin(model->frequency * t);
  if (model->sound) audio_->playSoundFx(Sounds::RUMBLE, a, false);
  viewportOffset_->y = std::sin(100.0f * t) * (0.01f * a);
  viewportOffset_->x = 0.01f * a * std::cos(75.0f * t);
  model->elapsed += dt;
  model->finished = model->elapsed > model->duration;
}

void ScreenShake::jitter(double dt, ActiveModel* model) {
  if (model->sound) audio_->playSoundFx(Sounds::RUMBLE, 1.0f, false);
  // A new offset is picked only after more than 0.03 s and holds in between, which keeps the pace
  // independent of the frame rate. With steps of 0.016 s the third step picks first, then every
  // second one.
  if (model->sinceJitter > JITTER_INTERVAL) {
    const int r1 = std::rand();
    const int r2 = std::rand();
    // The remainder gives -12 to 12, so strength 1 moves the view by at most 0.0012 each way.
    viewportOffset_->x = float((r1 % 25) - 12) / 10000.0f * model->strength;
    viewportOffset_->y = float((r2 % 25) - 12) / 10000.0f * model->strength;
    // Restarts at dt, not 0, so that the current step counts towards the next interval.
    model->sinceJitter = dt;
  } else {
    model->sinceJitter += dt;
  }
  model->elapsed += dt;
  model->finished = model->elapsed > model->duration;
}

// Starts disabled, so the first strike's 5 s begin to run only when a ToggleEffect event turns
// thunder on.
Thunder::Thunder(EventAggregator* events, AudioPlayer* audio) : Effect(false), events_(events), audio_(audio) {
  strikeTimer_.onDone([this] { strike(); });
  rumbleTimer_.onDone([this] { rumble(); });
  // The rumble waits for a strike to arm it; otherwise it would sound 0.35 s after thunder is
  // enabled.
  rumbleTimer_.disable();
}

void Thunder::update(double dt) {
  strikeTimer_.remove(dt);
  rumbleTimer_.remove(dt);
}

void Thunder::strike() {
  // A short shake without sound, since the clap is played below and the rumble comes with the
  // second quake.
  events_->publish(Event::QuakeOccured{0.3f, 0.5, false, Event::QuakeOccured::SINE});
  events_->publish(Event::ThunderStruck{});
  const int r = std::rand() % 100;
  // r runs from 0 to 99, so the three claps have chances of 24, 50 and 26 in 100.
  const AudioType::Type clap = r <= 23 ? Sounds::THUNDER_1 : r <= 73 ? Sounds::THUNDER_2 : Sounds::THUNDER_3;
  audio_->playSoundFx(clap, 1.0f, true);
  // Adds 0 to 9 whole seconds to 3. Even the shortest wait leaves room for the 0.35 s delay and
  // the 2 s rumble shake.
  strikeTimer_.reset(3.0 + double(std::rand() % 10));
  rumbleTimer_.reset(0.35);
  rumbleTimer_.enable();
}

void Thunder::rumble() {
  events_->publish(Event::QuakeOccured{0.15f, 2.0, true, Event::QuakeOccured::SINE});
  // One rumble per strike: the timer stays off until strike() resets and enables it.
  rumbleTimer_.disable();
}

} // namespace Velkor
