// The story cutscene on the sample content, headless, at 1/60 s frames.
#include "sound/sounds.h"
#include "frontend/cutscene.h"
#include "frontend/frontendfixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Velkor::Tests {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double LENGTH = 203.5;

// When each of the story's lines 1 to 49 begins to fade in, in seconds from the start.
constexpr double FADE_IN_BEGINS[49] = {0,     6,   15,    17,  25,    27,  36,  38,    46,  48,  50,  57,  59,
                                       66,    68,  75,    77,  79,    86,  88,  95,    102, 109, 111, 113, 120,
                                       122,   124.5, 129, 131, 135.5, 137.5, 142, 144, 146, 150.5, 152.5, 154.5, 159,
                                       161,   163, 170,   172, 174,   179, 181, 183,   190, 197.5};

class CutsceneTest : public FrontEndTest {
protected:
  CutsceneTest() {
    cutscene.onDone([this] {
      ++done;
      doneAt = elapsed;
    });
  }
  void frame() {
    target.clear();
    elapsed += FRAME;
    cutscene.render(FRAME);
  }
  void run(double seconds) {
    const double until = elapsed + seconds - FRAME / 2;
    while (elapsed < until) frame();
  }
  void press(GuiAction action) { cutscene.guiActionKeyPressed(action); }
  void release(GuiAction action) { cutscene.guiActionKeyReleased(action); }

  Cutscene cutscene{&context};
  double elapsed = 0.0;
  int done = 0;
  double doneAt = -1.0;
};

TEST_F(CutsceneTest, UnskippedItRunsEveryLineOnTimeFadesTheMusicWithTheLastSlideAndEndsOnce) {
  ASSERT_EQ(sounds.music.size(), 1u);
  EXPECT_EQ(sounds.music[0].type, Sounds::FOLKTAKE_CUTSCENE);
  EXPECT_FLOAT_EQ(sounds.music[0].volume, 1.0f);

  double began[49];
  std::fill(std::begin(began), std::end(began), -1.0);
  size_t heard = sounds.music.size();
  bool volumesFollowed = true;
  float lastVolume = 1.0f;
  while (elapsed < LENGTH + 5.0) {
    frame();
    for (int n = 1; n <= 49; ++n)
      if (began[n - 1] < 0 && cutscene.line(n).state() == 1) began[n - 1] = elapsed;
    // Each music request of the frame sets the track to the last slide's alpha.
    for (; heard < sounds.music.size(); ++heard) {
      const RecordingAudio::Music& m = sounds.music[heard];
      if (m.type != Sounds::FOLKTAKE_CUTSCENE) continue;
      volumesFollowed = volumesFollowed && m.volume == cutscene.slideShow().slides().back().alpha() &&
                        m.volume <= lastVolume;
      lastVolume = m.volume;
    }
  }
  // Every countdown ends in the first frame past it, so each one before a line can make it
  // a frame late, never early: some 1 % late by the end.
  const auto onTime = [](double at, double nominal) { return at >= nominal && at <= nominal * 1.01 + FRAME; };
  for (int n = 1; n <= 49; ++n) {
    EXPECT_PRED2(onTime, began[n - 1], FADE_IN_BEGINS[n - 1]) << "line " << n;
  }
  EXPECT_EQ(done, 1);
  EXPECT_PRED2(onTime, doneAt, LENGTH);
  EXPECT_EQ(cutscene.slideShow().state(), 5);
  EXPECT_EQ(cutscene.slideShow().holds(), 5);

  // Fading: the volume steps down with slide E, then the track stops once, at its end.
  EXPECT_TRUE(volumesFollowed);
  ASSERT_GT(sounds.music.size(), 200u) << "one request a frame over the 4 s fade";
  EXPECT_EQ(sounds.music.back().type, -1);
  int stops = 0;
  for (const RecordingAudio::Music& m : sounds.music) stops += m.type == -1;
  EXPECT_EQ(stops, 1);
  EXPECT_LT(lastVolume, 0.01f);
}

TEST_F(CutsceneTest, TheFirstPressOnlyShowsThePromptAndStartWhileItShowsEndsTheStoryThreeSecondsLater) {
  run(1.0);
  press(GuiAction::Start);
  frame();
  EXPECT_TRUE(cutscene.line(Cutscene::PROMPT).isRunning());
  EXPECT_FALSE(cutscene.ending()) << "the first press does not skip";
  EXPECT_EQ(cutscene.speed(), 1.0);

  press(GuiAction::Cancel); // other actions while the prompt shows do nothing
  EXPECT_FALSE(cutscene.ending());
  press(GuiAction::Start);
  EXPECT_TRUE(cutscene.ending());
  EXPECT_EQ(cutscene.slideShow().state(), 4);
  const double skippedAt = elapsed;
  bool linesDrawn = false;
  while (elapsed < skippedAt + 2.9) {
    frame();
    linesDrawn = linesDrawn || !target.glyphs().empty();
  }
  EXPECT_FALSE(linesDrawn) << "no line is drawn while the story ends";
  EXPECT_EQ(done, 0);
  run(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(doneAt - skippedAt, Cutscene::ENDING_SECONDS, FRAME * 1.5);
  // A quarter of the track's volume is left of slides that were still at full alpha.
  EXPECT_NE(sounds.music.back().type, -1);
}

TEST_F(CutsceneTest, OkHeldRunsEightTimesFasterOnceAllowedAndItsReleaseRestoresTheSpeed) {
  press(GuiAction::Ok);
  EXPECT_EQ(cutscene.speed(), 1.0) << "the first ok only shows the prompt";
  frame();
  press(GuiAction::Ok);
  EXPECT_EQ(cutscene.speed(), Cutscene::FAST);
  // Line 2 begins 6 s of story time in: at eight times the speed, 0.75 s.
  const double from = elapsed;
  while (cutscene.line(2).state() != 1 && elapsed < 10.0) frame();
  // Three whole countdowns of line 1 and line 2's delay may each end a frame late.
  EXPECT_GE(elapsed - from, 6.0 / Cutscene::FAST - FRAME);
  EXPECT_LE(elapsed - from, 6.0 / Cutscene::FAST + 4 * FRAME);
  release(GuiAction::Ok);
  EXPECT_EQ(cutscene.speed(), 1.0);

  // Once allowed, ok speeds up without the prompt: it has long ended.
  run(4.0);
  ASSERT_FALSE(cutscene.line(Cutscene::PROMPT).isRunning());
  press(GuiAction::Ok);
  EXPECT_EQ(cutscene.speed(), Cutscene::FAST);
  EXPECT_FALSE(cutscene.line(Cutscene::PROMPT).isRunning());
  release(GuiAction::Cancel);
  EXPECT_EQ(cutscene.speed(), Cutscene::FAST);
  release(GuiAction::Ok);
  EXPECT_EQ(cutscene.speed(), 1.0);

  // The ending countdown runs at the raised speed too: 3 s in 3/8 s.
  press(GuiAction::Start);
  frame();
  press(GuiAction::Start);
  press(GuiAction::Ok);
  const double skipped = elapsed;
  while (done == 0 && elapsed < skipped + 4.0) frame();
  EXPECT_NEAR(elapsed - skipped, Cutscene::ENDING_SECONDS / Cutscene::FAST, 2 * FRAME);
}

TEST_F(CutsceneTest, ThePromptNamesItsButtonsByTheirGlyphs) {
  const std::string prompt = cutscene.line(Cutscene::PROMPT).text().toString();
  EXPECT_EQ(prompt, i18n->t("cutscene.book_1-50", {{"button1", "{gui: start}"}, {"button2", "{gui: ok}"}}));
  EXPECT_NE(prompt.find("{gui: start}"), std::string::npos);
  EXPECT_NE(prompt.find("{gui: ok}"), std::string::npos);
}

} // namespace
} // namespace Velkor::Tests
