#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "audio/audioplayer.h"
#include "render/effectframework.h"

namespace Velkor {
namespace {

constexpr double FRAME = 1.0 / 60.0;

class RecordingAudio : public AudioPlayer {
public:
  void playBackgroundMusic(AudioType::Type, float) override {}
  void playSoundFx(AudioType::Type type, float, bool force) override { sounds.push_back({type, force}); }
  void stopBackgroundMusic() override {}
  void volume(const AudioVolume&, int) override {}
  void update() override {}

  std::vector<std::pair<AudioType::Type, bool>> sounds;
};

class Strikes : public SubscribeTo<Event::ThunderStruck>, public SubscribeTo<Event::QuakeOccured> {
public:
  void handle(const Event::ThunderStruck&) override { ++strikes; }
  void handle(const Event::QuakeOccured& quake) override { quakes.push_back(quake); }
  int strikes = 0;
  std::vector<Event::QuakeOccured> quakes;
};

class EffectsTest : public ::testing::Test {
protected:
  EventAggregator events;
  RecordingAudio audio;
  Point offset;
  EffectFramework effects{&events, &audio, &offset};
};

TEST_F(EffectsTest, JitterChangesOnTheThirdStepThenEverySecond) {
  std::srand(7);
  events.publish(Event::QuakeOccured{3.0f, 1.0, false, Event::QuakeOccured::JITTER});
  std::vector<int> changes;
  Point last = offset;
  for (int step = 1; step <= 7; ++step) {
    effects.update(FRAME);
    if (offset.x != last.x || offset.y != last.y) changes.push_back(step);
    last = offset;
  }
  EXPECT_EQ(changes, (std::vector<int>{3, 5, 7}));
}

TEST_F(EffectsTest, SwellEndsNearZeroAndDisabledShakesWait) {
  events.publish(Event::QuakeOccured{0.3f, 0.5, true, Event::QuakeOccured::SINE});
  for (int i = 0; i < 31; ++i) effects.update(FRAME);
  EXPECT_NEAR(offset.x, 0.0f, 1e-4);
  EXPECT_EQ(audio.sounds.front(), std::make_pair(AudioType::Type(23), false));

  events.publish(Event::ToggleEffect{"ScreenShake", false});
  const Point frozen = offset;
  events.publish(Event::QuakeOccured{1.0f, 0.5, false, Event::QuakeOccured::SINE});
  for (int i = 0; i < 10; ++i) effects.update(FRAME);
  EXPECT_EQ(offset.x, frozen.x);
  events.publish(Event::ToggleEffect{"ScreenShake", true});
  effects.update(FRAME);
  effects.update(FRAME);
  EXPECT_NE(offset.x, frozen.x);
}

TEST_F(EffectsTest, ThunderStrikesOnTheFirstFrameAfterEnabling) {
  Strikes strikes;
  events.subscribe<Event::ThunderStruck>(&strikes);
  events.subscribe<Event::QuakeOccured>(&strikes);
  for (int i = 0; i < 10; ++i) effects.update(FRAME);
  EXPECT_EQ(strikes.strikes, 0);

  std::srand(3);
  events.publish(Event::ToggleEffect{"Thunder", true});
  effects.update(FRAME);
  EXPECT_EQ(strikes.strikes, 1);
  ASSERT_EQ(strikes.quakes.size(), 1u);
  EXPECT_FLOAT_EQ(strikes.quakes[0].strength, 0.3f);
  std::srand(3);
  const int r = std::rand() % 100;
  const AudioType::Type clap = r <= 23 ? 24 : r <= 73 ? 25 : 26;
  EXPECT_EQ(audio.sounds.back(), std::make_pair(clap, true));

  for (int i = 0; i < 20; ++i) effects.update(FRAME);
  EXPECT_EQ(strikes.quakes.size(), 1u);
  effects.update(FRAME);
  effects.update(FRAME); // the rumble follows 0.35 s after the strike
  ASSERT_EQ(strikes.quakes.size(), 2u);
  EXPECT_FLOAT_EQ(strikes.quakes[1].strength, 0.15f);
  EXPECT_TRUE(strikes.quakes[1].sound);
  events.unsubscribe<Event::ThunderStruck>(&strikes);
  events.unsubscribe<Event::QuakeOccured>(&strikes);
}

} // namespace
} // namespace Velkor
