/*
 * Drives the effect framework frame by frame and watches what it does to the shared offset, the
 * audio and the event stream. Tests publish quake and toggle events, then call update; nothing
 * moves without those steps. Random choices are made repeatable by seeding rand just before the
 * effect draws from it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "render/effectframework.h"
#include "support/fakes.h"

namespace Velkor {
namespace {

constexpr double FRAME = 1.0 / 60.0;

class EffectsTest : public ::testing::Test {
protected:
  EventAggregator events;
  Tests::RecordingAudio audio;
  Point offset;
  // Declared last because it is given pointers to the three members above, which must be built
  // before it and destroyed after it.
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
  // 31 frames are about 0.517 s, just past the 0.5 s the quake lasts.
  for (int i = 0; i < 31; ++i) effects.update(FRAME);
  EXPECT_NEAR(offset.x, 0.0f, 1e-4);
  ASSERT_FALSE(audio.effects.empty());
  EXPECT_EQ(audio.effects.front().type, 23);
  EXPECT_FALSE(audio.effects.front().force);

  events.publish(Event::ToggleEffect{"ScreenShake", false});
  const Point frozen = offset;
  // A quake published while shaking is off is not lost: the offset stands still for ten frames,
  // then moves within two updates of being enabled.
  events.publish(Event::QuakeOccured{1.0f, 0.5, false, Event::QuakeOccured::SINE});
  for (int i = 0; i < 10; ++i) effects.update(FRAME);
  EXPECT_EQ(offset.x, frozen.x);
  events.publish(Event::ToggleEffect{"ScreenShake", true});
  effects.update(FRAME);
  effects.update(FRAME);
  EXPECT_NE(offset.x, frozen.x);
}

TEST_F(EffectsTest, ThunderStrikesOnTheFirstFrameAfterEnabling) {
  Tests::Recorder<Event::ThunderStruck> strikes(&events);
  Tests::Recorder<Event::QuakeOccured> quakes(&events);
  for (int i = 0; i < 10; ++i) effects.update(FRAME);
  EXPECT_TRUE(strikes.received.empty());

  std::srand(3);
  events.publish(Event::ToggleEffect{"Thunder", true});
  effects.update(FRAME);
  EXPECT_EQ(strikes.received.size(), 1u);
  ASSERT_EQ(quakes.received.size(), 1u);
  EXPECT_FLOAT_EQ(quakes.received[0].strength, 0.3f);
  // Seeding again with 3 replays the draw that picked the clap, so that must be the first rand
  // call of the strike. Of the 100 values, 24 give type 24, 50 give 25 and 26 give 26.
  std::srand(3);
  const int r = std::rand() % 100;
  const AudioType::Type clap = r <= 23 ? 24 : r <= 73 ? 25 : 26;
  ASSERT_FALSE(audio.effects.empty());
  EXPECT_EQ(audio.effects.back().type, clap);
  EXPECT_TRUE(audio.effects.back().force);

  // 20 frames are 0.333 s, still short of the rumble. The 21st lands on 0.35 s, where rounding
  // could go either way, so a second update follows before the check.
  for (int i = 0; i < 20; ++i) effects.update(FRAME);
  EXPECT_EQ(quakes.received.size(), 1u);
  effects.update(FRAME);
  effects.update(FRAME); // the rumble follows 0.35 s after the strike
  ASSERT_EQ(quakes.received.size(), 2u);
  EXPECT_FLOAT_EQ(quakes.received[1].strength, 0.15f);
  EXPECT_TRUE(quakes.received[1].sound);
}

} // namespace
} // namespace Velkor
