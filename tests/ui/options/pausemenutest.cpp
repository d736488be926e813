/*
 * Drives the pause menu with actions and raw keys, as a host page would, and checks what it draws,
 * stores, plays and sends as events. Actions go to the menu whether or not a sub-dialog is open,
 * while the host passes raw keys on only when one has the focus. An answered question or a closed
 * options menu is let go in the next draw, and the rows return in the draw after that, so the
 * number of draws between steps matters. Recorders outlive the single cases of a loop, so the
 * loops clear the ones they count.
 */
#include "ui/options/optionsfixture.h"

#include "sound/sounds.h"
#include "ui/options/contextmenuguielement.h"
#include "resources/screenkeys.h"

#include <initializer_list>

namespace Velkor::UI {
namespace {

using Tests::Draw;

// Hosts the pause menu as the inventory's options page is to: close event on, raw
// presses passed on only while a sub-dialog has the focus.
class PauseHost {
public:
  explicit PauseHost(GameContext* context, bool emitClose = true) : menu(context) {
    menu.shouldEmitCloseEvent(emitClose);
    menu.show();
  }
  void press(std::initializer_list<GuiAction> actions) {
    for (GuiAction action : actions) menu.actionKeyPressed(action);
  }
  void key(KeyInput key) {
    if (menu.hasFocus()) menu.onKeyPressed(key);
  }

  ContextMenuGUIElement menu;
};

class PauseMenuTest : public Tests::OptionsTest {
protected:
  // Top to bottom in drawing order. Compared with the whole of texts(), it also rules out any
  // further text.
  std::vector<std::string> rowTexts() const {
    return {shown("main-menu.resume_game"), shown("main-menu.options"), shown("main-menu.back_to_main_menu"),
            shown("main-menu.quit_to_desktop")};
  }

  Tests::Recorder<Event::CloseMenu> closes{&events};
  Tests::Recorder<Event::RestartGame> restarts{&events};
  Tests::Recorder<Event::ExitGame> exits{&events};
};

TEST_F(PauseMenuTest, ResumeAndCancelCloseWithTheSoundAndAskTheStageOnlyWhenSwitchedOn) {
  const struct {
    const char* name;
    std::vector<GuiAction> path;
    bool emit;
  } cases[] = {{"resume", {GuiAction::Ok}, true},
               {"cancel", {GuiAction::Down, GuiAction::Cancel}, true},
               {"resume in the items page", {GuiAction::Ok}, false},
               {"cancel in the items page", {GuiAction::Cancel}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    closes.received.clear();
    ContextMenuGUIElement menu(&context);
    EXPECT_TRUE(menu.isHidden());
    menu.shouldEmitCloseEvent(c.emit);
    // Cleared before show(), so the two sounds counted are the one on opening and the one on
    // closing; the last of them, the close, is the one checked for force.
    sounds.clear();
    menu.show();
    EXPECT_FALSE(menu.isHidden());
    for (GuiAction action : c.path) menu.actionKeyPressed(action);
    EXPECT_TRUE(menu.isHidden());
    ASSERT_EQ(2, sounds.count(Sounds::OPEN_CLOSE));
    EXPECT_TRUE(sounds.effects.back().force);
    EXPECT_EQ(c.emit ? 1u : 0u, closes.received.size());
  }
  EXPECT_EQ(0u, events.subscriberCount<Event::LanguageChanged>()) << "each menu unsubscribed";
}

// The dialog starts on no: Ok alone refuses, Up then Ok accepts, and two Downs wrap from no over
// yes back to no. The second Ok in the yes case must not ask for a second restart.
TEST_F(PauseMenuTest, OnlyYesToAQuestionAsksToLeave) {
  const struct {
    const char* name;
    int row;
    std::vector<GuiAction> answer;
    size_t restarts, exits;
  } cases[] = {{"title, no", 2, {GuiAction::Ok}, 0, 0},
               {"title, cancel", 2, {GuiAction::Cancel}, 0, 0},
               {"title, yes", 2, {GuiAction::Up, GuiAction::Ok, GuiAction::Ok}, 1, 0},
               {"quit, no", 3, {GuiAction::Down, GuiAction::Down, GuiAction::Ok}, 0, 0},
               {"quit, yes", 3, {GuiAction::Up, GuiAction::Ok}, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restarts.received.clear();
    exits.received.clear();
    PauseHost host(&context);
    for (int i = 0; i < c.row; ++i) host.menu.actionKeyPressed(GuiAction::Down);
    host.menu.actionKeyPressed(GuiAction::Ok);
    EXPECT_TRUE(host.menu.hasFocus());
    draw(host.menu);
    const std::string question = c.row == 2 ? "ui_dialog.yes_no.quit_to_main_menu" : "ui_dialog.yes_no.quit_to_desktop";
    EXPECT_TRUE(drew(shown(question)));
    EXPECT_FALSE(drew(rowTexts()[0])) << "only the question is drawn";

    host.key(KeyInput(32));  // raw keys never answer
    host.menu.onButtonPressed(JoyA);
    EXPECT_TRUE(host.menu.hasFocus());
    for (GuiAction action : c.answer) host.menu.actionKeyPressed(action);
    EXPECT_EQ(c.restarts, restarts.received.size());
    EXPECT_EQ(c.exits, exits.received.size());
    EXPECT_TRUE(host.menu.hasFocus()) << "until the next update";
    // The draw after the answer drops the dialog but shows no rows yet, and the next one brings
    // them back. Checking only after both draws would miss that frame without rows.
    draw(host.menu);
    EXPECT_FALSE(host.menu.hasFocus());
    EXPECT_FALSE(drew(rowTexts()[0])) << "no rows in the frame the question goes";
    draw(host.menu);
    EXPECT_EQ(rowTexts(), texts());
    EXPECT_FALSE(host.menu.isHidden()) << "the menu stays open";
    EXPECT_TRUE(closes.received.empty());
  }
}

TEST_F(PauseMenuTest, TheOptionsMenuTakesRawKeysReleasesAndTwoCancelsFromAPage) {
  PauseHost host(&context);
  host.press({GuiAction::Down, GuiAction::Ok});
  ASSERT_TRUE(host.menu.hasFocus());
  draw(host.menu);
  EXPECT_TRUE(drew("~ " + shown("main-menu.options.title") + " ~"));
  EXPECT_EQ(38u, frameTiles()) << "the options menu draws its window in game";

  // Keyboard list, jump's row: a raw key binds.
  host.press({GuiAction::Down, GuiAction::Down, GuiAction::Ok, GuiAction::Down, GuiAction::Ok});
  for (int i = 0; i < 6; ++i) host.press({GuiAction::Down});
  host.press({GuiAction::Ok});
  draw(host.menu);
  host.key(KeyInput(87));
  EXPECT_EQ("16", stored("Context.InputBindings.Keyboard.87"));
  // One cancel leaves the keyboard list and the other its parent page. The top page still has its
  // third row selected, so the Up below lands on the second, audio.
  host.press({GuiAction::Cancel, GuiAction::Cancel});

  // Audio page: a release reaches the slider through the pause menu.
  host.press({GuiAction::Up, GuiAction::Ok, GuiAction::Down, GuiAction::Right});
  host.menu.actionKeyReleased(GuiAction::Right);
  EXPECT_EQ("51", stored("Context.AudioParams.MusicVolume"));

  host.press({GuiAction::Cancel});
  draw(host.menu);
  EXPECT_TRUE(host.menu.hasFocus()) << "the first cancel goes back to the top page";
  host.press({GuiAction::Cancel});
  draw(host.menu);
  EXPECT_FALSE(host.menu.hasFocus());
  EXPECT_FALSE(host.menu.isHidden());
  EXPECT_TRUE(closes.received.empty());

  // A new options menu reads the saved volume again, with its top page first.
  host.press({GuiAction::Ok});
  // One Down reaches audio only if the new menu starts on its first row; a selection kept on the
  // second row would open the third page instead.
  host.press({GuiAction::Down, GuiAction::Ok});
  draw(host.menu);
  const std::vector<Tests::Draw> knobs = target.of(Keys::Gui::SLIDER_VALUE);
  ASSERT_EQ(3u, knobs.size());
  bool found = false;
  // Volume 51 puts the knob at 4.75 + 3.0 * 0.51 = 6.28. Any of the three knobs may match, so the
  // check does not depend on the order of drawing.
  for (const Tests::Draw& knob : knobs) found = found || std::fabs(knob.x - (4.75f + 3.0f * 0.51f)) < 1e-4f;
  EXPECT_TRUE(found);
}

TEST_F(PauseMenuTest, ALanguageChangeTranslatesTheRowsAndTheOpenOptionsMenu) {
  PauseHost host(&context);
  // Down and Ok open the options. Up wraps from the first row to the last, language, and Down then
  // Ok there picks the second entry, Swedish.
  host.press({GuiAction::Down, GuiAction::Ok, GuiAction::Up, GuiAction::Ok, GuiAction::Down, GuiAction::Ok});
  ASSERT_EQ("sv-se", i18n->lang());
  draw(host.menu);
  EXPECT_TRUE(drew("~ " + shown("main-menu.options.language.title") + " ~"));
  host.press({GuiAction::Cancel});
  draw(host.menu);
  EXPECT_TRUE(drew(shown("main-menu.options.language")));
  host.press({GuiAction::Cancel});
  draw(host.menu);
  draw(host.menu);
  EXPECT_EQ(rowTexts(), texts());
  // rowTexts() looks its keys up in the language now in force, so it would agree with the menu in
  // either language; the literal word proves that the change took place.
  EXPECT_EQ(shown("main-menu.resume_game"), Tests::Shown("Fortsätt"));
}

TEST_F(PauseMenuTest, AStaticUpdateDrawsOnlyTheWindowWhereItWasMoved) {
  ContextMenuGUIElement menu(&context);
  menu.translateOffset(0.5f, 0.0f);
  menu.translate(0.5f, 0.0f);
  target.clear();
  menu.updateStatic(0.0);
  EXPECT_TRUE(texts().empty());
  ASSERT_EQ(36u, frameTiles());
  EXPECT_NEAR(-1.0f, target.of(BORDER)[0].viewX, 1e-5);
  draw(menu);
  EXPECT_EQ(rowTexts(), texts());
  EXPECT_NEAR(1.5f, run(rowTexts()[0]).y, 1e-4);
  EXPECT_NEAR(-1.5f, run(rowTexts()[3]).y, 1e-4);
}

} // namespace
} // namespace Velkor::UI
