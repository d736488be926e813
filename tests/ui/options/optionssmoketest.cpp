// The option pages and the pause menu from the sample content through the real renderer
// under Xvfb.
#include "core/config.h"
#include "core/configfile.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/fakes.h"
#include "support/glfixture.h"
#include "support/readback.h"
#include "support/tempdir.h"
#include "support/textfixture.h"
#include "ui/options/audiomenu.h"
#include "ui/options/bindinglist.h"
#include "ui/options/contextmenuguielement.h"
#include "ui/options/langmenu.h"
#include "ui/options/optionsfixture.h"
#include "ui/options/optionsmenu.h"
#include "ui/options/resolutionlist.h"
#include "resources/screenkeys.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Velkor::UI {
namespace {

using Tests::Near;
using Tests::Pixels;
using Tests::Rgb;

const Rgb BACKDROP{255, 0, 0};
const Rgb WHITE{255, 255, 255};
const Rgb UNBOUND{248, 56, 0};
const Rgb MENU_RED{168, 16, 0};

class OptionsSmokeTest : public Tests::SampleGlTest {
protected:
  void SetUp() override {
    // The temp folder has to be in place and the old config context gone before the base set-up
    // runs, because settings are read during it. The other way round, the test would see what an
    // earlier one left behind.
    UserData::OverridePath(user.path());
    Config::Store::DestroyCurrentContext();
    SampleGlTest::SetUp();
    context.audio = &sounds;
    context.events = &events;
  }

  void TearDown() override {
    // The base goes first, while the temp folder still stands. Dropping the context after it keeps
    // this test's settings from reaching the next one, which starts from the shared test folder
    // again.
    SampleGlTest::TearDown();
    Config::Store::DestroyCurrentContext();
    UserData::OverridePath(Tests::UserFolder());
  }

  // One frame over a red screen, left bound for reading.
  template <typename Element>
  void show(Element& element) {
    frameOverRed([&] { element.update(0.0); });
  }

  static int Count(const std::vector<Rgb>& pixels, const Rgb& colour) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](const Rgb& p) { return Near(p, colour); }));
  }

  // Inside the top edge tile of a window's column at grid x, on its top row at grid y.
  static void ExpectBorder(float x, float y) {
    // Each pixel must match a colour of the border's own frame, and at least one must not be
    // black. Without the second condition a plain black area would pass if the border art itself
    // contains black.
    const std::vector<Rgb> edge = Tests::FrameColours(BORDER, 1);
    bool framed = false;
    for (const Rgb& p : Pixels(x - 0.4f, y - 0.25f, x + 0.4f, y + 0.45f)) {
      // A failed ASSERT leaves only this helper, so the calling test goes on with its next check.
      ASSERT_TRUE(std::any_of(edge.begin(), edge.end(), [&p](const Rgb& c) { return Near(c, p); }))
          << p[0] << "," << p[1] << "," << p[2];
      framed = framed || !Near({0, 0, 0}, p);
    }
    EXPECT_TRUE(framed);
  }

  // Pixels of the colour on the row at grid y, from x0 to x1.
  static int Lit(float x0, float y, float x1, const Rgb& colour) {
    return Count(Pixels(x0, y - 0.3f, x1, y + 0.3f), colour);
  }

  Tests::TempDir user;
  Tests::RecordingAudio sounds;
  EventAggregator events;
};

TEST_F(OptionsSmokeTest, TheTopPageIsFramedOnlyInGameWithTextInEveryRow) {
  for (bool inGame : {true, false}) {
    SCOPED_TRACE(inGame ? "in game" : "on the title");
    OptionsMenu menu(&context, inGame);
    show(menu);
    if (inGame) {
      ExpectBorder(0.0f, 3.25f);
    } else {
      // The same box that ExpectBorder(0.0f, 3.25f) reads: 3.25 - 0.25 is 3.0 and 3.25 + 0.45 is
      // 3.7. Here each pixel has to be backdrop, so a single stray border pixel fails.
      const std::vector<Rgb> edge = Pixels(-0.4f, 3.0f, 0.4f, 3.7f);
      EXPECT_EQ(static_cast<int>(edge.size()), Count(edge, BACKDROP)) << "the backdrop shows where the border would be";
    }
    for (float row : {0.0f, -1.0f, -2.0f, -3.0f}) EXPECT_GT(Lit(-1.5f, row, 1.5f, WHITE), 0) << row;
  }
}

TEST_F(OptionsSmokeTest, TheKnobMovesWithTheVolume) {
  AudioMenu page(&context, true);
  show(page);
  ExpectBorder(0.0f, 4.0f);
  // Knob and track may share colours. Only those found in the knob alone are counted below, or the
  // track would pull the mean towards its own middle.
  const std::vector<Rgb> knob = Tests::FrameColours(Keys::Gui::SLIDER_VALUE, 0);
  const std::vector<Rgb> track = Tests::FrameColours(Keys::Gui::SLIDER, 0);
  // The mean x of the knob's own colours on the master row, 4 to 9 cells across.
  const auto centre = [&] {
    show(page);
    double sum = 0.0;
    int n = 0;
    for (float x = 4.0f; x < 9.0f; x += 0.05f)
      for (const Rgb& p : Pixels(x, 0.3f, x + 0.05f, 1.9f)) {
        const bool inKnob = std::any_of(knob.begin(), knob.end(), [&p](const Rgb& c) { return Near(c, p); });
        const bool inTrack = std::any_of(track.begin(), track.end(), [&p](const Rgb& c) { return Near(c, p); });
        if (inKnob && !inTrack) {
          // The strip's left edge stands for its pixels, at most about 0.05 of a cell off. The
          // same error enters both measurements and so mostly drops out of their difference.
          sum += x;
          ++n;
        }
      }
    EXPECT_GT(n, 0);
    // EXPECT_GT lets the lambda run on, so an empty count must not reach the division.
    return n == 0 ? 0.0 : sum / n;
  };
  const double full = centre();
  // Five steps have to shift the knob 1.5 cells, 0.3 for each, which over a travel of three cells
  // is a tenth of the range per press.
  for (int i = 0; i < 5; ++i) page.actionKeyPressed(GuiAction::L1);
  const double half = centre();
  EXPECT_NEAR(1.5, full - half, 0.1) << "half the travel of three cells";
}

TEST_F(OptionsSmokeTest, TheKnobCoversTheTrackItSitsOn) {
  AudioMenu page(&context, true);
  for (int i = 0; i < 5; ++i) page.actionKeyPressed(GuiAction::L1);
  show(page);
  const std::vector<Rgb> knob = Tests::FrameColours(Keys::Gui::SLIDER_VALUE, 0);
  const std::vector<Rgb> track = Tests::FrameColours(Keys::Gui::SLIDER, 0);
  const auto any = [](const std::vector<Rgb>& colours, const Rgb& p) {
    return std::any_of(colours.begin(), colours.end(), [&p](const Rgb& c) { return Near(c, p); });
  };
  // Pixel column by pixel column over the master row: where the knob shows, no pixel of the
  // track's line shows through it.
  int knobColumns = 0, trackUnderKnob = 0;
  for (int column = 1320; column < 1720; ++column) {  // 4 to 9 cells across
    // Turns a pixel column into the grid x of its centre. Column 1320 gives (1.3205 - 1) / 0.08,
    // about 4.006, and column 1719 about 8.994. One pixel is 0.001 / 0.08 = 0.0125 cells wide,
    // which is the width read below.
    const float x = ((static_cast<float>(column) + 0.5f) / 1000.0f - 1.0f) / 0.08f;
    int ownPixels = 0, trackPixels = 0;
    for (const Rgb& p : Pixels(x, 0.3f, x + 0.0125f, 1.9f)) {
      const bool inKnob = any(knob, p), inTrack = any(track, p);
      ownPixels += inKnob && !inTrack;
      trackPixels += inTrack && !inKnob;
    }
    // Beside the knob the track is meant to show, so only columns with knob pixels are judged.
    if (ownPixels == 0) continue;
    ++knobColumns;
    trackUnderKnob += trackPixels;
  }
  EXPECT_GT(knobColumns, 0);
  EXPECT_EQ(0, trackUnderKnob) << "the knob is drawn in front of its track";
}

TEST_F(OptionsSmokeTest, AnUnboundActionShowsOrangeRedWithoutAGlyph) {
  Config::SettingsContext settings = Config::GenerateDefaultSettings();
  settings.keyboardBindings.erase(KeyInput(263));  // left
  // The file is written first and the context dropped after it, so the page's first look at the
  // settings loads the file without the binding.
  Config::SaveContext(settings, Utf8::ToWide(user.path()));
  Config::Store::DestroyCurrentContext();  // the renderer read the defaults
  KeyboardInput page(&context, true);
  show(page);
  ExpectBorder(0.0f, 4.25f);
  EXPECT_GT(Lit(-6.0f, 1.0f, -2.0f, UNBOUND), 0) << "the label of the first row";
  EXPECT_EQ(0, Lit(-6.0f, 1.0f, -2.0f, WHITE));
  EXPECT_GT(Lit(-6.0f, -0.5f, -2.0f, WHITE), 0) << "the second row is bound";
  const auto glyphPixels = [](float y) {
    int n = 0;
    // This relies on the page's black window behind the glyph; over the bare red screen an empty
    // cell would count as lit.
    for (const Rgb& p : Pixels(8.2f, y - 0.3f, 8.9f, y + 0.3f)) n += !Near({0, 0, 0}, p);
    return n;
  };
  EXPECT_EQ(0, glyphPixels(1.0f));
  EXPECT_GT(glyphPixels(-0.5f), 0);
}

TEST_F(OptionsSmokeTest, TheCurrentResolutionAndLanguageShowInTheHighlightRed) {
  Tests::RecordingVideoOutput output;
  // Given smallest first, yet 1920 x 1080 is looked for on the upper row: the list puts the
  // largest on top.
  output.modes = {{1280, 720}, {1920, 1080}};
  ResolutionList list(&context, true, &output);
  show(list);
  EXPECT_GT(Lit(-1.5f, 2.75f, 3.5f, MENU_RED), 0) << "1920 X 1080, stored by default";
  EXPECT_EQ(0, Lit(-1.5f, 1.25f, 3.5f, MENU_RED));
  EXPECT_GT(Lit(-1.5f, 1.25f, 3.5f, WHITE), 0);

  LangMenu page(&context, true);
  show(page);
  EXPECT_GT(Lit(-2.0f, 0.75f, 2.0f, MENU_RED), 0) << "English, the current language";
  EXPECT_GT(Lit(-2.0f, -0.25f, 2.0f, WHITE), 0);
  EXPECT_EQ(0, Lit(-2.0f, -0.25f, 2.0f, MENU_RED));
}

TEST_F(OptionsSmokeTest, ThePauseMenuIsFramedWithItsFourRows) {
  ContextMenuGUIElement menu(&context);
  show(menu);
  ExpectBorder(0.0f, 3.25f);
  for (float row : {1.5f, 0.5f, -0.5f, -1.5f}) EXPECT_GT(Lit(-1.5f, row, 1.5f, WHITE), 0) << row;
}

} // namespace
} // namespace Velkor::UI
