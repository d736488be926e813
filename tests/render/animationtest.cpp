#include "render/animation.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Velkor;

namespace {

// A 64 x 32 sheet of 16 x 16 frames: 4 per row, 2 rows.
const Point FRAME{16, 16};
const Point SHEET{64, 32};

// The frame index a texel shows on that sheet.
int FrameOf(const Texel& texel) {
  return static_cast<int>(texel.u * 4.0f + 0.5f) + 4 * static_cast<int>(texel.v * 2.0f + 0.5f);
}

} // namespace

TEST(Animation, FrameSequenceOverFixedSteps) {
  Animation animation(FRAME, SHEET, {16, 16, {{"walk", 1, 6, 8}}});
  EXPECT_EQ(animation.currentTrack(), "walk");
  EXPECT_EQ(animation.framesPerRow(), 4);
  EXPECT_EQ(animation.framesPerColumn(), 2);
  EXPECT_DOUBLE_EQ(animation.trackLength("walk"), 0.75);
  // The first step only consumes the pending restart; the track is 0.75 s long
  // and wraps to its start at exactly 0.75 s.
  const int expected[] = {1, 2, 3, 4, 5, 6, 1, 2, 3};
  std::vector<int> frames{FrameOf(animation.generateTexel(0.5))};
  for (int i = 1; i < 9; ++i) frames.push_back(FrameOf(animation.generateTexel(0.125)));
  EXPECT_EQ(frames, std::vector<int>(std::begin(expected), std::end(expected)));
  const Texel texel = animation.getCachedTexel();
  EXPECT_FLOAT_EQ(texel.width, 0.25f);
  EXPECT_FLOAT_EQ(texel.height, 0.5f);
}

TEST(Animation, SheetPositions) {
  // f = 4 starts the second row; f = 5 is one frame to its right.
  Animation animation(FRAME, SHEET, {16, 16, {{"at4", 4, 4, 1}, {"at5", 5, 5, 1}}});
  Texel texel = animation.generateTexel(0);
  EXPECT_FLOAT_EQ(texel.u, 0.0f);
  EXPECT_FLOAT_EQ(texel.v, 0.5f);
  animation.setTrack("at5", false, false, false);
  texel = animation.generateTexel(0);
  EXPECT_FLOAT_EQ(texel.u, 0.25f);
  EXPECT_FLOAT_EQ(texel.v, 0.5f);
  EXPECT_EQ(animation.uncycledpixelsInX(0), 80);
}

TEST(Animation, DefaultTrackAndCopies) {
  const TrackCollection tracks{16, 16, {{"idle", 0, 1, 4}, {"default", 2, 3, 4}, {"run", 4, 7, 4}}};
  Animation animation(FRAME, SHEET, tracks);
  EXPECT_EQ(animation.currentTrack(), "default");
  animation.setTrack("run", false, true, true);
  animation.generateTexel(0);
  animation.generateTexel(0.5);
  const std::unique_ptr<Animation> copy(new Animation(animation));
  EXPECT_EQ(copy->currentTrack(), "default");
  EXPECT_FALSE(copy->isReversing());
  EXPECT_EQ(FrameOf(copy->generateTexel(0)), 2); // restarted at time 0

  Animation noDefault(FRAME, SHEET, {16, 16, {{"b", 0, 1, 4}, {"a", 2, 3, 4}}});
  EXPECT_EQ(noDefault.currentTrack(), "b");
  noDefault.setTrack("a", false, true, false);
  noDefault.generateTexel(0);
  noDefault.generateTexel(0.25);
  Animation copyOfNoDefault(noDefault);
  EXPECT_EQ(copyOfNoDefault.currentTrack(), "a");
  EXPECT_DOUBLE_EQ(copyOfNoDefault.totalTime(), 0.25); // no restart
}

TEST(Animation, TrackSwitching) {
  Animation animation(FRAME, SHEET, {16, 16, {{"a", 0, 3, 4}, {"b", 4, 7, 4}}});
  animation.generateTexel(0);
  animation.generateTexel(0.5);
  animation.freeze();
  // Same track, restart without force: only the reverse flag changes.
  animation.setTrack("a", false, true, true);
  EXPECT_TRUE(animation.isFrozen());
  EXPECT_TRUE(animation.isReversing());
  EXPECT_DOUBLE_EQ(animation.totalTime(), 0.5);
  // With force it thaws and restarts from 0.
  animation.setTrack("a", true, true, false);
  EXPECT_FALSE(animation.isFrozen());
  EXPECT_EQ(FrameOf(animation.generateTexel(0.3)), 0);
  EXPECT_DOUBLE_EQ(animation.totalTime(), 0.0);

  // Without restart the elapsed time carries over: 2.5 s on a 1 s track shows 0.5 s.
  animation.forceTime(2.5);
  animation.setTrack("b", false, false, false);
  EXPECT_EQ(FrameOf(animation.generateTexel(0)), 6);

  // An unknown track keeps the current one.
  animation.setTrack("nope", false, false, false);
  EXPECT_EQ(animation.currentTrack(), "b");
  EXPECT_THROW(animation.frameCount("nope"), std::out_of_range);
  EXPECT_EQ(animation.frameCount("b"), 4);
  EXPECT_EQ(animation.trackLength("nope"), 0.0);
}

TEST(Animation, ReverseFreezeAndWrapTolerance) {
  // Ten frames in one row, 10 fps: the track lasts 1 s.
  Animation sheetless(Point{16, 16}, Point{160, 16}, {16, 16, {{"ten", 0, 9, 10}}});
  sheetless.generateTexel(0); // consumes the pending restart
  sheetless.setTrack("ten", false, false, true);
  const Texel reversed = sheetless.generateTexel(0.25);
  EXPECT_DOUBLE_EQ(sheetless.totalTime(), -0.25);
  EXPECT_FLOAT_EQ(reversed.u, 0.7f); // frame 7 of 10 in one row
  EXPECT_EQ(sheetless.numberOfElapsedFramesInTrack(0.75), 7);

  // Within 0.0001 of the track length, the length itself is used: the start frame.
  sheetless.setTrack("ten", false, false, false);
  sheetless.forceTime(1.0 - 0.00005);
  EXPECT_FLOAT_EQ(sheetless.generateTexel(0).u, 0.0f);
  sheetless.forceTime(1.0 - 0.001);
  EXPECT_FLOAT_EQ(sheetless.generateTexel(0).u, 0.9f);

  sheetless.freeze();
  const Texel frozen = sheetless.generateTexel(0.3);
  EXPECT_FLOAT_EQ(sheetless.generateTexel(0.7).u, frozen.u);
  EXPECT_DOUBLE_EQ(sheetless.totalTime(), 1.0 - 0.001);
}

// Tracks the index should never hold still show their start frame.
TEST(Animation, DegenerateTracksShowTheirStartFrame) {
  const struct {
    const char* name;
    Point frame;
    Point sheet;
    Track track;
    Texel expected;
  } cases[] = {
      {"fps 0", FRAME, SHEET, {"t", 5, 7, 0}, {0.25f, 0.5f, 0.25f, 0.5f}},
      {"end before start", FRAME, SHEET, {"t", 6, 2, 8}, {0.25f, 0.5f, 0.5f, 0.5f}},
      {"zero frame size", {0, 0}, SHEET, {"t", 3, 5, 8}, {0, 0, 0, 0}},
      {"zero sheet size", FRAME, {0, 0}, {"t", 3, 5, 8}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Animation animation(c.frame, c.sheet, {16, 16, {c.track}});
    for (double dt : {0.0, 0.3, 1.7}) {
      const Texel texel = animation.generateTexel(dt);
      EXPECT_FLOAT_EQ(texel.width, c.expected.width);
      EXPECT_FLOAT_EQ(texel.height, c.expected.height);
      EXPECT_FLOAT_EQ(texel.u, c.expected.u);
      EXPECT_FLOAT_EQ(texel.v, c.expected.v);
    }
  }
  Animation noTracks(FRAME, SHEET, {16, 16, {}});
  EXPECT_FLOAT_EQ(noTracks.generateTexel(0.5).u, 0.0f);
}

TEST(Animation, LivesInItsPool) {
  auto& pool = PoolAllocator<Animation>::get();
  const uint64_t before = pool.bytesUsed();
  auto animation = std::make_unique<Animation>(FRAME, SHEET, TrackCollection{16, 16, {{"t", 0, 0, 1}}});
  EXPECT_EQ(pool.bytesUsed(), before + pool.objectSize());
  animation.reset();
  EXPECT_EQ(pool.bytesUsed(), before);
  EXPECT_EQ(pool.heapSize(), Animation::POOL_BYTES);
}
