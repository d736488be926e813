/*
 * Walks through the options menu with GUI actions and checks which page is open, which row is
 * selected, what is written to the settings and what is drawn. The menu passes actions on to the
 * open page; Cancel leads back to the top page, and only there is the menu closeable. Raw keys and
 * buttons take a separate way in and matter only to a binding row that waits for one. Page state
 * changes with the action itself, but texts, brackets and frames are read from the recorded draws
 * and need a draw first.
 */
#include "ui/options/optionsfixture.h"

#include "support/logcapture.h"
#include "ui/interactiveoption.h"
#include "ui/options/ingameoptionsmenu.h"
#include "ui/options/labeledoption.h"
#include "ui/options/optionsmenu.h"

#include <initializer_list>

namespace Velkor::UI {
namespace {

using Tests::Shown;

// Sends presses only, with no releases and no frame drawn in between, so it suits steps that do
// not depend on a draw.
void Press(Element& element, std::initializer_list<GuiAction> actions) {
  for (GuiAction action : actions) element.actionKeyPressed(action);
}

class OptionsMenuTest : public Tests::OptionsTest {
protected:
  std::string title(const std::string& key) const { return "~ " + shown(key) + " ~"; }
};

TEST_F(OptionsMenuTest, EachTopRowOpensItsPageAndCancelComesBackToThatRow) {
  const struct {
    int row;
    const char* log;
    const char* title;
  } pages[] = {{0, "Video options", "main-menu.options.video.title"},
               {1, "Audio options", "main-menu.options.audio.title"},
               {2, "Input options", "main-menu.options.input.title"},
               {3, "Language options", "main-menu.options.language.title"}};
  OptionsMenu menu(&context, false);
  draw(menu);
  EXPECT_TRUE(drew(title("main-menu.options.title")));
  EXPECT_TRUE(drew(shown("main-menu.options.video")));
  // The video row is at y 0 and each further row is one lower, so row n is expected at -n.
  EXPECT_NEAR(0.0f, bracketRow(), 1e-4);

  for (const auto& page : pages) {
    SCOPED_TRACE(page.log);
    // Cancel leaves the row selected, so without the reset the Downs would add up: from row 1, two
    // more would end on row 3 instead of row 2.
    menu.resetUI();
    for (int i = 0; i < page.row; ++i) menu.actionKeyPressed(GuiAction::Down);
    // Starts after the Downs, so that only what the Ok logs is counted.
    const Tests::LogCapture log;
    menu.actionKeyPressed(GuiAction::Ok);
    EXPECT_EQ(1, log.count(page.log));
    // While a page is open, Cancel belongs to that page, and an owner that asks closeable() must
    // not close the menu.
    EXPECT_FALSE(menu.closeable());
    draw(menu);
    EXPECT_TRUE(drew(title(page.title)));
    EXPECT_FALSE(drew(title("main-menu.options.title")));

    menu.actionKeyPressed(GuiAction::Cancel);
    EXPECT_TRUE(menu.closeable());
    draw(menu);
    EXPECT_TRUE(drew(title("main-menu.options.title")));
    EXPECT_NEAR(static_cast<float>(-page.row), bracketRow(), 1e-4) << "the row stays selected";
  }
}

TEST_F(OptionsMenuTest, CancelOnTheTopPageChangesNothingAndRawInputReachesOnlyTheInputPage) {
  OptionsMenu menu(&context, false);
  // Made after the menu, so that writes caused by building it, such as the first one of the
  // defaults, are not counted.
  Tests::SettingsWrites writes;
  Press(menu, {GuiAction::Down, GuiAction::Cancel});
  EXPECT_TRUE(menu.closeable());
  draw(menu);
  EXPECT_NEAR(-1.0f, bracketRow(), 1e-4);

  // Top, video, audio and language page: a key or button that would bind is ignored.
  for (int row : {-1, 0, 1, 3}) {
    menu.resetUI();
    // For -1 the menu stays on its top page.
    if (row >= 0) {
      for (int i = 0; i < row; ++i) menu.actionKeyPressed(GuiAction::Down);
      menu.actionKeyPressed(GuiAction::Ok);
    }
    menu.keyPressed(KeyInput(87));
    menu.buttonPressed(JoyX);
  }
  EXPECT_EQ(0, writes.count);
  // The default binding of key 32 is still in the file, so the ignored input has not replaced it.
  EXPECT_EQ("16", stored("Context.InputBindings.Keyboard.32"));
}

TEST_F(OptionsMenuTest, ResetGoesToTheTopPageButTheLanguagePageKeepsItsRow) {
  OptionsMenu menu(&context, false);
  Press(menu, {GuiAction::Up, GuiAction::Ok, GuiAction::Down});  // language page, second row
  draw(menu);
  // The second language row; the first is at 0.75.
  EXPECT_NEAR(-0.25f, bracketRow(), 1e-4);
  menu.actionKeyPressed(GuiAction::Cancel);
  // Cancel came back to the language row, the last of four, so two Ups lead to the audio row.
  Press(menu, {GuiAction::Up, GuiAction::Up, GuiAction::Ok});  // audio page

  // Called while the audio page is open, so the reset has to close a page as well as move the
  // selection.
  menu.resetUI();
  EXPECT_TRUE(menu.closeable());
  draw(menu);
  EXPECT_NEAR(0.0f, bracketRow(), 1e-4) << "the video row";
  // Up wraps from the video row to the language row; the page opens with its second row still
  // selected, because the reset did not reach it.
  Press(menu, {GuiAction::Up, GuiAction::Ok});
  draw(menu);
  EXPECT_NEAR(-0.25f, bracketRow(), 1e-4);
}

TEST_F(OptionsMenuTest, NewTextsReachEveryPageWhileTheVideoPageStays) {
  OptionsMenu menu(&context, false);
  menu.actionKeyPressed(GuiAction::Ok);
  i18n->lang("sv-se");
  // No owner listens for the language change in this test, so the menu is told directly, with the
  // video page open.
  menu.updateTexts();
  EXPECT_FALSE(menu.closeable());
  draw(menu);
  EXPECT_TRUE(drew(title("main-menu.options.video.title")));
  EXPECT_TRUE(drew(shown("main-menu.option.contrast")));
  // getDefault() gives the text of the default language, which must be gone from the page once it
  // is translated.
  EXPECT_FALSE(drew(Shown(i18n->getDefault("main-menu.option.contrast"))));
  menu.actionKeyPressed(GuiAction::Cancel);
  draw(menu);
  for (const char* key : {"main-menu.options.title", "main-menu.options.video", "main-menu.options.audio",
                          "main-menu.options.input", "main-menu.options.language"})
    EXPECT_TRUE(drew(key == std::string("main-menu.options.title") ? title(key) : shown(key))) << key;
}

// Each page, and the two it opens, shows its window only in game.
TEST_F(OptionsMenuTest, PagesDrawTheirWindowsOnlyInGame) {
  const struct {
    const char* name;
    std::vector<GuiAction> path;
    size_t tiles;  // border tiles of a width x height window: 2 (w + h) - 4
  } pages[] = {{"top", {}, 38},
               {"video", {GuiAction::Ok}, 56},
               {"resolution list", {GuiAction::Ok, GuiAction::Down, GuiAction::Ok}, 32},
               {"audio", {GuiAction::Down, GuiAction::Ok}, 52},
               {"input", {GuiAction::Down, GuiAction::Down, GuiAction::Ok}, 36},
               {"binding list", {GuiAction::Down, GuiAction::Down, GuiAction::Ok, GuiAction::Down, GuiAction::Ok}, 56},
               {"language", {GuiAction::Up, GuiAction::Ok}, 32}};
  for (const auto& page : pages) {
    for (bool inGame : {false, true}) {
      SCOPED_TRACE(std::string(page.name) + (inGame ? " in game" : " on the title"));
      // A new menu for each case, so that the path starts at the video row of the top page.
      OptionsMenu menu(&context, inGame);
      for (GuiAction action : page.path) menu.actionKeyPressed(action);
      draw(menu);
      // The exact count also shows that only the open page draws a frame: with the top page's 38
      // tiles behind it, the video page would give 94 instead of 56.
      EXPECT_EQ(inGame ? page.tiles : 0u, frameTiles());
    }
  }
}

TEST_F(OptionsMenuTest, InGameMenuDisposesOnlyFromItsTopPage) {
  InGameOptionsMenu menu(&context);
  EXPECT_TRUE(menu.isBlocking());
  EXPECT_EQ(0, menu.type());
  Press(menu, {GuiAction::Down, GuiAction::Ok, GuiAction::Cancel});
  EXPECT_FALSE(menu.isDisposed()) << "the audio page goes back to the top page";
  draw(menu);
  EXPECT_GT(frameTiles(), 0u);

  // A binding row that waits keeps the menu open through cancels; releases and repeats
  // bind nothing, a press does.
  Press(menu, {GuiAction::Down, GuiAction::Ok, GuiAction::Down, GuiAction::Ok, GuiAction::Ok});
  // The row listens only once a frame has passed since the Ok, so that the key press that armed it
  // cannot bind itself.
  draw(menu);
  Tests::SettingsWrites writes;
  menu.actionKeyPressed(GuiAction::Cancel);
  menu.onKeyReleased(KeyInput(87));
  menu.onKeyRepeated(KeyInput(87));
  menu.onButtonPressed(JoyX);
  EXPECT_FALSE(menu.isDisposed());
  EXPECT_EQ(0, writes.count);
  // Ends the waiting, so the Cancels below move through the menu again.
  menu.onKeyPressed(KeyInput(87));
  EXPECT_EQ(2, writes.count) << "the old key cleared, the new one set";
  EXPECT_EQ("4", stored("Context.InputBindings.Keyboard.87"));

  // One Cancel each for the binding list, the input page and the top page; the last disposes the
  // menu.
  Press(menu, {GuiAction::Cancel, GuiAction::Cancel, GuiAction::Cancel});
  EXPECT_TRUE(menu.isDisposed());
  EXPECT_TRUE(menu.isBlocking());
  EXPECT_EQ(0, menu.type());
}

TEST_F(OptionsMenuTest, ALabeledValueEndsAtItsRowsRightEdge) {
  const struct {
    std::string label;
    float rowX, rowWidth;
  } cases[] = {{"1920 x 1080", -7.0f, 15.5f}, {"800 x 600", 0.0f, 10.0f}, {"", -7.0f, 15.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Declared before the row, which keeps a pointer to it, so that it is destroyed after the row.
    LabeledOption value(&context);
    InteractiveOption row(&context, "", &value, c.rowWidth);
    row.setGridPosition(c.rowX, 1.0f);
    // Set after the row has its position, so the text must be aligned to the right edge for
    // whatever label comes later.
    value.setLabel(c.label);
    draw(row);
    // The value reports no width of its own; its text extends to the left from the row's right
    // edge.
    EXPECT_EQ(0.0f, value.width());
    const std::vector<Tests::TextRun> drawn = runs();
    if (c.label.empty()) {
      EXPECT_TRUE(drawn.empty());
      // Nothing is drawn for an empty label, so there is no first run to look at.
      continue;
    }
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(Shown(c.label), drawn[0].text);
    // Each character is 0.5 wide: "1920 x 1080" has 11, so it starts at -7 + 15.5 - 5.5 = 3.
    EXPECT_NEAR(c.rowX + c.rowWidth - 0.5f * static_cast<float>(c.label.size()), drawn[0].x, 1e-4);
    EXPECT_NEAR(1.0f, drawn[0].y, 1e-4);
  }

  LabeledOption value(&context);
  value.actionKeyPressed(GuiAction::Ok);  // no callback yet
  int selected = 0;
  value.onSelected([&selected] { ++selected; });
  // None of these may call the callback, and neither may the release of Ok; only its press
  // selects.
  for (GuiAction action : {GuiAction::Cancel, GuiAction::Left, GuiAction::Right, GuiAction::L1, GuiAction::R1})
    value.actionKeyPressed(action);
  value.actionKeyReleased(GuiAction::Ok);
  EXPECT_EQ(0, selected);
  value.actionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(1, selected);
}

} // namespace
} // namespace Velkor::UI
