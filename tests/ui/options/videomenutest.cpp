/*
 * Checks the video page and its resolution list, with a recording video output in place of a real
 * one. Where a test needs other settings than the defaults, seedWindow stores them before the page
 * is built, since the page shows what it finds stored. Actions are then sent to the page, and
 * their effect is looked for in the stored settings, in the refresh and contrast calls on the
 * output and in the context's showFps flag. Drawn positions and colours tell which value or entry
 * is current.
 */
#include "ui/options/optionsfixture.h"

#include "ui/options/resolutionlist.h"
#include "ui/options/videomenu.h"
#include "resources/screenkeys.h"

#include <functional>

namespace Velkor::UI {
namespace {

const Tests::Rgb WHITE{255, 255, 255};
const Tests::Rgb HIGHLIGHT{168, 16, 0};

class VideoMenuTest : public Tests::OptionsTest {
protected:
  // Starts from the defaults, so a case names only the fields it cares about and the others hold
  // known values, such as 1920 x 1080 and a contrast of 50.
  void seedWindow(const std::function<void(Config::WindowParams&)>& change) {
    Config::SettingsContext settings = Config::GenerateDefaultSettings();
    change(settings.windowParams);
    seed(settings);
  }

  Tests::RecordingVideoOutput output;
};

TEST_F(VideoMenuTest, RowsShowTheStoredValues) {
  context.showFps = true;
  VideoMenu page(&context, false, &output);
  draw(page);
  const struct {
    const char* label;
    std::string value;
  } rows[] = {{"main-menu.option.vsync", shown("main-menu.option.off")},
              {"main-menu.option.resolution", "1920 X 1080"},
              {"main-menu.option.window-mode", shown("main-menu.option.full-screen")},
              {"main-menu.option.show-fps", shown("main-menu.option.on")},
              {"main-menu.option.contrast", ""}};
  float y = 1.0f;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const Tests::TextRun label = run(shown(row.label));
    EXPECT_NEAR(-7.0f, label.x, 1e-4);
    EXPECT_NEAR(y, label.y, 1e-4);
    if (!row.value.empty()) {
      const Tests::TextRun value = run(row.value);
      EXPECT_NEAR(y, value.y, 1e-4);
      // Half a cell per character, so "1920 X 1080" with its 11 characters starts at 8.5 - 5.5 =
      // 3.0.
      EXPECT_NEAR(8.5f - 0.5f * static_cast<float>(row.value.size()), value.x, 1e-4) << "ends at the right edge";
    }
    y -= 1.5f;
  }
  const std::vector<Tests::Draw> knob = target.of(Keys::Gui::SLIDER_VALUE);
  ASSERT_EQ(1u, knob.size());
  // Contrast 50 on a travel from 4.75 to 7.75: 4.75 + 3.0 * 0.5 = 6.25.
  EXPECT_NEAR(6.25f, knob[0].x, 1e-4);
  EXPECT_TRUE(drew("~ " + shown("main-menu.options.video.title") + " ~"));
  EXPECT_EQ(0u, frameTiles());
  context.showFps = false;
}

TEST_F(VideoMenuTest, EachChangeAppliesAtOnceAndAllButTheCounterAreSaved) {
  const struct {
    const char* name;
    std::function<void(Config::WindowParams&)> seed;
    int row;
    GuiAction action;
    const char* key;  // null: nothing stored
    const char* value;
    int refreshes;
    std::vector<int> contrasts;
    bool showFps;
  } cases[] = {
      {"vsync on", [](Config::WindowParams&) {}, 0, GuiAction::Right, "Context.WindowParams.VSync", "true", 1, {},
       false},
      {"vsync off by ok", [](Config::WindowParams& p) { p.VSync = true; }, 0, GuiAction::Ok,
       "Context.WindowParams.VSync", "false", 1, {}, false},
      {"windowed", [](Config::WindowParams&) {}, 2, GuiAction::L1, "Context.WindowParams.Fullscreen", "false", 1, {},
       false},
      {"counter on", [](Config::WindowParams&) {}, 3, GuiAction::Ok, nullptr, nullptr, 0, {}, true},
      {"contrast right at 100", [](Config::WindowParams& p) { p.Contrast = 100; }, 4, GuiAction::Right,
       "Context.WindowParams.Contrast", "100", 0, {100}, false},
      {"contrast l1", [](Config::WindowParams&) {}, 4, GuiAction::L1, "Context.WindowParams.Contrast", "40", 0, {40},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A context left by the case before would keep its values, so it is dropped before the new
    // ones are seeded.
    Config::Store::DestroyCurrentContext();
    seedWindow(c.seed);
    // Assigned in place, so the recorded calls start from nothing while the address handed to the
    // page stays the same.
    output = Tests::RecordingVideoOutput();
    context.showFps = false;
    VideoMenu page(&context, false, &output);
    for (int i = 0; i < c.row; ++i) page.actionKeyPressed(GuiAction::Down);
    // Created after the way down to the row, so only the tested action falls within the count. A
    // contrast already at 100 is still saved and sent to the output once more.
    Tests::SettingsWrites writes;
    page.actionKeyPressed(c.action);
    EXPECT_EQ(c.key == nullptr ? 0 : 1, writes.count);
    if (c.key != nullptr) {
      EXPECT_EQ(c.value, stored(c.key));
    }
    EXPECT_EQ(c.refreshes, output.refreshes);
    EXPECT_EQ(c.contrasts, output.contrasts);
    EXPECT_EQ(c.showFps, context.showFps);
  }
  context.showFps = false;
}

TEST_F(VideoMenuTest, AContrastOutsideTheRangeShowsAtTheEndAndIsNotWrittenUntilChanged) {
  seedWindow([](Config::WindowParams& p) { p.Contrast = 150; });
  const std::string file = user.read("config.json");
  VideoMenu page(&context, false, &output);
  draw(page);
  EXPECT_NEAR(7.75f, target.of(Keys::Gui::SLIDER_VALUE).at(0).x, 1e-4);
  // The limit applies to what is shown; building and drawing the page must leave the file with its
  // 150.
  EXPECT_EQ(file, user.read("config.json"));
  for (int i = 0; i < 4; ++i) page.actionKeyPressed(GuiAction::Down);
  page.actionKeyPressed(GuiAction::Left);
  // 99 shows that the step starts from the limited 100 and not from the stored 150.
  EXPECT_EQ(std::vector<int>{99}, output.contrasts);
  EXPECT_EQ("99", stored("Context.WindowParams.Contrast"));
}

TEST_F(VideoMenuTest, TheResolutionListShowsEachSizeOnceLargestFirstAndMovesTheHighlight) {
  seedWindow([](Config::WindowParams& p) {
    p.Width = 800;
    p.Height = 600;
  });
  // Smallest first and with two sizes doubled, so the list has to sort and to drop the repeats
  // itself: six modes give four entries.
  output.modes = {{640, 480}, {800, 600}, {800, 600}, {1024, 768}, {1920, 1080}, {1920, 1080}};
  VideoMenu page(&context, true, &output);
  page.actionKeyPressed(GuiAction::Down);
  page.actionKeyPressed(GuiAction::Ok);
  draw(page);
  EXPECT_EQ((std::vector<std::string>{"1920 X 1080", "1024 X 768", "800 X 600", "640 X 480"}), texts());
  EXPECT_EQ(HIGHLIGHT, run("800 X 600").colour);
  for (const char* other : {"1920 X 1080", "1024 X 768", "640 X 480"}) EXPECT_EQ(WHITE, run(other).colour);
  EXPECT_NEAR(-1.5f, run("1920 X 1080").x, 1e-4);
  EXPECT_NEAR(2.75f, run("1920 X 1080").y, 1e-4);
  // The selection bracket starts on the first entry, while the highlight marks the stored size two
  // entries below. The two are independent.
  EXPECT_NEAR(2.75f, bracketRow(), 1e-4);
  EXPECT_EQ(32u, frameTiles()) << "only the list's window";

  page.actionKeyPressed(GuiAction::Down);
  page.actionKeyPressed(GuiAction::Ok);
  EXPECT_EQ("1024", stored("Context.WindowParams.Width"));
  EXPECT_EQ("768", stored("Context.WindowParams.Height"));
  EXPECT_EQ(1, output.refreshes);
  draw(page);
  EXPECT_EQ(HIGHLIGHT, run("1024 X 768").colour);
  EXPECT_EQ(WHITE, run("800 X 600").colour);

  page.actionKeyPressed(GuiAction::Ok);  // the same size again
  EXPECT_EQ(2, output.refreshes);
  draw(page);
  EXPECT_EQ(HIGHLIGHT, run("1024 X 768").colour);

  page.actionKeyPressed(GuiAction::Cancel);
  EXPECT_FALSE(page.isDisposed()) << "cancel closes only the list";
  draw(page);
  EXPECT_TRUE(drew("1024 X 768")) << "the row shows the new size";
  EXPECT_EQ(56u, frameTiles());
  page.actionKeyPressed(GuiAction::Cancel);
  EXPECT_TRUE(page.isDisposed());

  // Opened again after a reset, the list keeps its entries and its selection.
  page.resetUI();
  page.actionKeyPressed(GuiAction::Ok);
  draw(page);
  // The second entry, at 2.75 - 1.5 = 1.25, is where the bracket stood when the list was closed.
  EXPECT_NEAR(1.25f, bracketRow(), 1e-4);
}

TEST_F(VideoMenuTest, NoEntryIsHighlightedWhenTheStoredSizeIsNotOffered) {
  // The stored size is the default 1920 x 1080, which neither mode matches.
  output.modes = {{800, 600}, {1024, 768}};
  ResolutionList list(&context, false, &output);
  list.open();
  draw(list);
  EXPECT_EQ(2u, texts().size());
  for (const Tests::TextRun& entry : runs()) EXPECT_EQ(WHITE, entry.colour) << entry.text;
  EXPECT_EQ(0u, frameTiles());
  list.actionKeyPressed(GuiAction::Ok);
  draw(list);
  EXPECT_EQ(HIGHLIGHT, run("1024 X 768").colour);
  list.actionKeyPressed(GuiAction::Cancel);
  EXPECT_FALSE(list.opened());
}

} // namespace
} // namespace Velkor::UI
