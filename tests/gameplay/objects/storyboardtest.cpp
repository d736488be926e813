#include "gameplay/objects/storyboard.h"
#include "render/animation.h"
#include "render/surface.h"
#include "support/logcapture.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Velkor {
namespace {

// Ticks of 1/8 s, exact in binary: a wait of d ends in the tick in which the counted
// time first exceeds d.
constexpr double TICK = 0.125;

class StoryboardTest : public ::testing::Test {
protected:
  StoryboardTest() {
    // 8 frames: "open" is 4 frames at 8 per second (0.5 s), "shut" 2 at 4 (0.5 s).
    const Resource& sheet = room.addResource("SHEET", 128, 16, {},
                                             {{"default", 0, 0, 1}, {"open", 0, 3, 8}, {"shut", 4, 5, 4}}, 16, 16);
    surface.reset(room.composer.create(sheet, nullptr));
  }

  std::string track() const { return surface->animation->currentTrack(); }

  Tests::RoomHarness room;
  std::unique_ptr<Surface> surface;
};

TEST_F(StoryboardTest, StepsEndInTheTickTheirTimeIsExceeded) {
  struct Case {
    const char* name;
    std::function<void(Storyboard&, std::vector<int>&, int&)> build;
    // The ticks (1-based) in which the marker function ran.
    std::vector<int> marks;
  };
  const Case cases[] = {
      // Track in tick 1; the 0.5 s wait starts in tick 2 and ends in tick 6 (0.625 s counted).
      {"play then", [](Storyboard& s, std::vector<int>& m, int& t) { s.play("open").then([&] { m.push_back(t); }); },
       {6}},
      // A wait of 0.25 s first: ends in the tick it starts in plus two.
      {"wait then", [](Storyboard& s, std::vector<int>& m, int& t) { s.waitFor(0.25).then([&] { m.push_back(t); }); },
       {3}},
      // A zero wait ends in the tick it becomes the oldest step.
      {"zero wait", [](Storyboard& s, std::vector<int>& m, int& t) { s.waitFor(0.0).then([&] { m.push_back(t); }); },
       {1}},
      // Skip the last frame: 0.5 - 0.125 = 0.375 s, starting in tick 2, over in tick 5.
      {"skip last", [](Storyboard& s, std::vector<int>& m, int& t) {
         s.playSkipLast("open").then([&] { m.push_back(t); });
       },
       {5}},
      // A While right after a wait runs once, in the tick the wait ends, and is done.
      {"wait while", [](Storyboard& s, std::vector<int>& m, int& t) {
         s.waitFor(0.125).While([&] {
           m.push_back(t);
           return true;
         });
       },
       {2}},
      // A While on its own runs every tick until it answers false; then comes next tick.
      {"while then", [](Storyboard& s, std::vector<int>& m, int& t) {
         s.While([&] {
            m.push_back(t);
            return t < 3;
          }).then([&] { m.push_back(100 + t); });
       },
       {1, 2, 3, 104}},
      // A track the sheet lacks waits nothing.
      {"play unknown", [](Storyboard& s, std::vector<int>& m, int& t) {
         s.play("missing").then([&] { m.push_back(t); });
       },
       {2}},
  };
  for (const Case& c : cases) {
    Storyboard story(surface.get());
    std::vector<int> marks;
    int tick = 0;
    c.build(story, marks, tick);
    for (tick = 1; tick <= 10; ++tick) story.tick(TICK);
    EXPECT_EQ(marks, c.marks) << c.name;
    EXPECT_TRUE(story.idle()) << c.name;
  }
}

TEST_F(StoryboardTest, TrackStepsSetOneTrackPerTickAndKeepTheCurrentOne) {
  Storyboard story(surface.get());
  story.track("open").track("shut").playReverse("open");
  story.tick(TICK);
  EXPECT_EQ(track(), "open");
  story.tick(TICK);
  EXPECT_EQ(track(), "shut");
  story.tick(TICK);
  EXPECT_EQ(track(), "open");
  EXPECT_TRUE(surface->animation->isReversing());

  // Setting the current track again does not start it over.
  surface->animation->generateTexel(0.0); // the restart above takes effect
  surface->animation->forceTime(0.3);
  Storyboard again(surface.get());
  again.track("open");
  again.tick(TICK);
  surface->animation->generateTexel(0.0);
  EXPECT_EQ(surface->animation->totalTime(), 0.3);

}

TEST_F(StoryboardTest, SkippingTheLastFrameOfATrackTheSheetLacksLogsItAndWaitsNothing) {
  Tests::LogCapture log;
  Storyboard story(surface.get());
  bool after = false;
  story.playSkipLast("missing").then([&] { after = true; });
  EXPECT_EQ(log.count("Resource SHEET has no track 'missing'"), 1);
  story.tick(TICK);
  story.tick(TICK);
  EXPECT_TRUE(after);
}

TEST_F(StoryboardTest, AStoryboardAppendedToOnEveryEntryHoldsOnlyThePendingWaits) {
  Storyboard story(surface.get());
  int entries = 0;
  for (int entry = 0; entry < 200; ++entry) {
    story.play("open").waitFor(0.25).then([&] { ++entries; });
    EXPECT_EQ(story.countdowns(), 2u) << entry;
    while (!story.idle()) story.tick(TICK);
    EXPECT_EQ(story.countdowns(), 0u) << entry;
  }
  EXPECT_EQ(entries, 200);
}

TEST_F(StoryboardTest, AnActionMayReplaceTheStoryboardRunningIt) {
  Storyboard story(surface.get());
  int replaced = 0;
  int next = 0;
  story.then([&] {
         ++replaced;
         story = Storyboard(surface.get()).then([&] { ++next; });
       })
      .then([&] { ADD_FAILURE() << "a step of the replaced storyboard ran"; });
  story.tick(TICK);
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(next, 0) << "the new storyboard starts with the next tick";
  story.tick(TICK);
  EXPECT_EQ(next, 1);
  EXPECT_TRUE(story.idle());

  // A copy carries on from where the original stood.
  Storyboard waiting(surface.get());
  int done = 0;
  waiting.waitFor(0.25).then([&] { ++done; });
  waiting.tick(TICK);
  Storyboard copy = waiting;
  copy.tick(TICK);
  copy.tick(TICK);
  EXPECT_EQ(done, 1);
}

} // namespace
} // namespace Velkor
