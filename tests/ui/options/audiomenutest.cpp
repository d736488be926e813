/*
 * Checks that the audio page applies a volume step at once but writes it to config.json only when
 * the key is released. The fixture records applied volumes as pairs of row and value, with master
 * as 0, music as 1 and effects as 2. Tests seed the settings, send key actions to the page, and
 * compare the recorded pairs, the stored text and the slider knobs drawn.
 */
#include "ui/options/optionsfixture.h"

#include "ui/options/audiomenu.h"
#include "ui/options/optionsmenu.h"
#include "resources/screenkeys.h"

#include <algorithm>
#include <utility>

namespace Velkor::UI {
namespace {

using Volumes = std::vector<std::pair<int, int>>;

class AudioMenuTest : public Tests::OptionsTest {
protected:
  void seedVolumes(int master, int music, int effects) {
    Config::SettingsContext settings = Config::GenerateDefaultSettings();
    settings.audioParams = {master, music, effects};
    seed(settings);
  }

  // The knobs' x, top row first; a knob runs from 4.75 (0) to 7.75 (100).
  std::vector<float> knobs() const {
    std::vector<Tests::Draw> drawn = target.of(Keys::Gui::SLIDER_VALUE);
    // Sorted by falling y to give the rows from the top, so the result does not depend on the
    // order of drawing.
    std::sort(drawn.begin(), drawn.end(), [](const Tests::Draw& a, const Tests::Draw& b) { return a.y > b.y; });
    std::vector<float> x;
    for (const Tests::Draw& d : drawn) x.push_back(d.x);
    return x;
  }
};

TEST_F(AudioMenuTest, AStepIsHeardAtOnceAndSavedWhenItsKeyIsReleased) {
  // Arrows step by 1, L1 and R1 by 10, held within 0 to 100: effects at 95 goes to 100, not 105.
  // Music at 0 cannot go lower, yet the 0 is still applied. Only the step on the effects row plays
  // a sound.
  const struct {
    const char* name;
    int master, music, effects;
    int row;
    GuiAction action;
    std::pair<int, int> applied;
    int stepSounds;
    const char* key;
    const char* saved;
  } cases[] = {
      {"music right", 100, 50, 60, 1, GuiAction::Right, {1, 51}, 0, "Context.AudioParams.MusicVolume", "51"},
      {"music left at 0", 100, 0, 60, 1, GuiAction::Left, {1, 0}, 0, "Context.AudioParams.MusicVolume", "0"},
      {"master l1", 100, 50, 60, 0, GuiAction::L1, {0, 90}, 0, "Context.AudioParams.MasterVolume", "90"},
      {"effects r1 at 95", 100, 50, 95, 2, GuiAction::R1, {2, 100}, 1, "Context.AudioParams.FxVolume", "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seedVolumes(c.master, c.music, c.effects);
    // Discards the current settings context here and after the case, so that no case works on
    // settings held over from the one before.
    Config::Store::DestroyCurrentContext();
    sounds.clear();
    const std::string before = stored(c.key);
    {
      AudioMenu page(&context, false);
      for (int i = 0; i < c.row; ++i) page.actionKeyPressed(GuiAction::Down);
      page.actionKeyPressed(c.action);
      // Exactly one entry: moving down to the row must not apply a volume.
      EXPECT_EQ(Volumes{c.applied}, sounds.volumes);
      EXPECT_EQ(c.stepSounds, sounds.count(20));
      if (c.stepSounds > 0) {
        EXPECT_FALSE(sounds.effects.back().force);
      }
      EXPECT_EQ(before, stored(c.key)) << "not saved before the release";
      page.actionKeyReleased(c.action);
      EXPECT_EQ(c.saved, stored(c.key));
    }
    Config::Store::DestroyCurrentContext();
  }
}

TEST_F(AudioMenuTest, ResetAppliesTheDefaultsOnceAndWritesOnce) {
  seedVolumes(10, 10, 10);
  AudioMenu page(&context, false);
  draw(page);
  // The knob's x is 4.75 + 3 * volume / 100, so 10 gives 5.05, and the default 60 further down
  // gives 6.55.
  for (float x : knobs()) EXPECT_NEAR(5.05f, x, 1e-4);
  Tests::SettingsWrites writes;
  page.actionKeyPressed(GuiAction::Up);  // the reset row, from the first by wrapping
  page.actionKeyPressed(GuiAction::Ok);
  EXPECT_EQ((Volumes{{0, 100}, {1, 50}, {2, 60}}), sounds.volumes);
  EXPECT_EQ(1, sounds.count(20));
  EXPECT_EQ(1, writes.count);
  EXPECT_EQ("100", stored("Context.AudioParams.MasterVolume"));
  EXPECT_EQ("50", stored("Context.AudioParams.MusicVolume"));
  EXPECT_EQ("60", stored("Context.AudioParams.FxVolume"));
  draw(page);
  const std::vector<float> moved = knobs();
  ASSERT_EQ(3u, moved.size());
  EXPECT_NEAR(7.75f, moved[0], 1e-4);
  EXPECT_NEAR(6.25f, moved[1], 1e-4);
  EXPECT_NEAR(6.55f, moved[2], 1e-4);
}

TEST_F(AudioMenuTest, VolumesOutsideTheRangeShowAtTheEndsAndAreNotWrittenUntilChanged) {
  seedVolumes(150, -20, 300);
  const std::string file = user.read("config.json");
  Tests::SettingsWrites writes;
  AudioMenu page(&context, false);
  draw(page);
  const std::vector<float> x = knobs();
  ASSERT_EQ(3u, x.size());
  EXPECT_NEAR(7.75f, x[0], 1e-4);
  EXPECT_NEAR(4.75f, x[1], 1e-4);
  EXPECT_NEAR(7.75f, x[2], 1e-4);
  EXPECT_EQ(0, writes.count);
  EXPECT_EQ(file, user.read("config.json"));

  page.actionKeyPressed(GuiAction::Left);
  // The step starts from the 100 shown, not the stored 150, and so gives 99 rather than 149.
  EXPECT_EQ((Volumes{{0, 99}}), sounds.volumes);
  page.actionKeyReleased(GuiAction::Left);
  EXPECT_EQ("99", stored("Context.AudioParams.MasterVolume"));
  EXPECT_EQ("-20", stored("Context.AudioParams.MusicVolume")) << "the others as they were";
}

TEST_F(AudioMenuTest, LeavingWithTheKeyHeldKeepsTheLastStepUnsaved) {
  OptionsMenu menu(&context, false);
  // Down and Ok open the audio page, Down reaches the music row, Right steps it from 50 to 51, and
  // Cancel leaves before Right is released.
  for (GuiAction action : {GuiAction::Down, GuiAction::Ok, GuiAction::Down, GuiAction::Right, GuiAction::Cancel})
    menu.actionKeyPressed(action);
  EXPECT_TRUE(menu.closeable());
  // The audio page is already closed, so this release saves nothing; 51 stays applied while the
  // file keeps 50.
  menu.actionKeyReleased(GuiAction::Right);
  EXPECT_EQ((Volumes{{1, 51}}), sounds.volumes);
  EXPECT_EQ("50", stored("Context.AudioParams.MusicVolume"));
}

} // namespace
} // namespace Velkor::UI
