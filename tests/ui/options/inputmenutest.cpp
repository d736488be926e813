/*
 * Checks the pages that bind keyboard keys and gamepad buttons to game actions. GuiActions move
 * through the lists, while a listening row takes its new binding through keyPressed or
 * buttonPressed. Ok only arms a row and a frame must be drawn before it listens, so tests draw
 * between Ok and the key. Results are read from the labels, glyphs and colours drawn, and from the
 * settings file, where each key or button code holds the number of its action.
 */
#include "ui/options/optionsfixture.h"

#include "render/inputoverlay.h"
#include "ui/options/bindinglist.h"
#include "ui/options/inputmenu.h"
#include "resources/screenkeys.h"

#include <cmath>
#include <initializer_list>
#include <map>

namespace Velkor::UI {
namespace {

using Tests::Draw;

const Tests::Rgb WHITE{255, 255, 255};
// Used both for the label of an action without a key or button and for the warning line.
const Tests::Rgb UNBOUND{248, 56, 0};
const Tests::Rgb LISTENING{0, 184, 0};
constexpr float GLYPH_X = 8.5f;

void Press(Element& element, std::initializer_list<GuiAction> actions) {
  for (GuiAction action : actions) element.actionKeyPressed(action);
}

void Down(Element& element, int times) {
  for (int i = 0; i < times; ++i) element.actionKeyPressed(GuiAction::Down);
}

class InputMenuTest : public Tests::OptionsTest {
protected:
  // The input page on the keyboard (or gamepad) list with row n (1 to 16) armed and,
  // after one frame, listening.
  void listenOn(InputMenu& menu, bool keyboard, int row) {
    // The gamepad list is the page's first entry and the keyboard list the second, hence one Down
    // for the keyboard.
    if (keyboard) menu.actionKeyPressed(GuiAction::Down);
    menu.actionKeyPressed(GuiAction::Ok);
    // A list opens on row 1, so row n takes n - 1 steps.
    Down(menu, row - 1);
    menu.actionKeyPressed(GuiAction::Ok);
    // Without this frame the row is armed but does not listen yet. The frame itself still shows
    // the row as before, so a test that checks the listening look must draw once more.
    draw(menu);
  }

  std::string label(const char* key) const { return shown(key); }
  std::string warning() const { return "- " + shown("main-menu.options.input.unmapped") + " -"; }

  // The button glyph drawn on the row at y, or null.
  const Draw* glyphOnRow(float y) {
    // Kept in a member because the returned pointer points into it. The next call replaces the
    // list, so an earlier pointer must not be used after it.
    glyphs = buttonGlyphs();
    // Rows lie 1.5 apart, so a tolerance of 0.01 cannot match a neighbouring row.
    for (const Draw& d : glyphs)
      if (std::fabs(d.y - y) < 0.01f) return &d;
    return nullptr;
  }

  std::vector<Draw> glyphs;
};

TEST_F(InputMenuTest, TheKeyboardListShowsFiveRowsWithTheirKeysAndScrollsPastThem) {
  KeyboardInput page(&context, false);
  draw(page);
  EXPECT_TRUE(drew("~ " + shown("main-menu.options.input.keyboard") + " ~"));
  EXPECT_FALSE(drew(warning())) << "every action has a key";
  const struct {
    const char* label;
    const char* track;
  } visible[] = {{"main-menu.option.left", "arr_left"},
                 {"main-menu.option.right", "arr_right"},
                 {"main-menu.option.up", "arr_up"},
                 {"main-menu.option.down", "arr_down"},
                 {"main-menu.option.inventory", "xl_enter"}};
  // The five rows lie at y 1, -0.5, -2, -3.5 and -5.
  float y = 1.0f;
  for (const auto& row : visible) {
    const Tests::TextRun text = run(label(row.label));
    EXPECT_NEAR(-6.0f, text.x, 1e-4);
    EXPECT_NEAR(y, text.y, 1e-4);
    EXPECT_EQ(WHITE, text.colour);
    const Draw* glyph = glyphOnRow(y);
    ASSERT_NE(nullptr, glyph) << row.label;
    EXPECT_EQ(Keys::Glyph::OVERLAY_KEYBOARD, glyph->resource);
    EXPECT_EQ(row.track, glyph->track);
    EXPECT_NEAR(GLYPH_X, glyph->x, 1e-4);
    y -= 1.5f;
  }
  EXPECT_EQ(5u, buttonGlyphs().size());

  // (downs from the first row, first visible row, the thumb's place from 0 to 1)
  const struct {
    // Five of the 16 rows are visible, so the list scrolls once the selection passes the fifth: 5
    // downs give first row 1, and 15 give 15 - 4 = 11. The 16th down wraps to the top.
    int downs;
    size_t first;
    const char* topLabel;
  } scrolls[] = {{4, 0, "main-menu.option.left"},
                 {5, 1, "main-menu.option.right"},
                 {6, 2, "main-menu.option.up"},
                 {15, 11, "main-menu.option.summon-soul"},
                 {16, 0, "main-menu.option.left"}};
  float lastThumb = 100.0f;
  for (const auto& s : scrolls) {
    SCOPED_TRACE(s.downs);
    // A new list for each case, so that the downs count from the first row.
    KeyboardInput fresh(&context, false);
    Down(fresh, s.downs);
    draw(fresh);
    EXPECT_EQ(s.first, fresh.list().offsetStart());
    EXPECT_NEAR(1.0f, run(label(s.topLabel)).y, 1e-4);
    std::vector<Draw> thumb;
    for (const Draw& d : target.of(Keys::Gui::SCROLLBARS))
      if (d.track == "3") thumb.push_back(d);
    ASSERT_EQ(1u, thumb.size());
    // A list at its top sets the reference height; each scrolled case must then draw its thumb
    // lower than the case before.
    if (s.first == 0) {
      lastThumb = thumb[0].y;
    } else {
      EXPECT_LT(thumb[0].y, lastThumb) << "the thumb moves down";
      lastThumb = thumb[0].y;
    }
  }
}

TEST_F(InputMenuTest, AnArmedRowListensFromTheNextFrameAndOnlyAKeyEndsTheWait) {
  InputMenu menu(&context, false);
  Press(menu, {GuiAction::Down, GuiAction::Ok, GuiAction::Down, GuiAction::Ok});  // keyboard, row 2
  draw(menu);  // armed: this frame still shows the row as before
  draw(menu);
  const Tests::TextRun right = run(label("main-menu.option.right"));
  EXPECT_EQ(LISTENING, right.colour);
  EXPECT_EQ(nullptr, glyphOnRow(right.y)) << "no glyph while listening";
  EXPECT_TRUE(target.of(Keys::ProfileMenu::SELECTOR).empty()) << "no brackets while listening";

  Tests::SettingsWrites writes;
  // None of these may act while the row listens, not even Cancel, or the wait would end without a
  // key.
  Press(menu, {GuiAction::Up, GuiAction::Down, GuiAction::Cancel, GuiAction::Ok});
  menu.buttonPressed(JoyX);  // the keyboard list takes keys only
  draw(menu);
  EXPECT_TRUE(drew("~ " + shown("main-menu.options.input.keyboard") + " ~")) << "still open";
  EXPECT_EQ(LISTENING, run(label("main-menu.option.right")).colour);
  EXPECT_EQ(0, writes.count);

  menu.keyPressed(KeyInput(68));
  EXPECT_EQ(2, writes.count);
  EXPECT_EQ("8", stored("Context.InputBindings.Keyboard.68"));
  // The key that held the action before gives it up, so the action moves to the new key instead of
  // having two.
  EXPECT_EQ("", stored("Context.InputBindings.Keyboard.262"));
  draw(menu);
  const Tests::TextRun bound = run(label("main-menu.option.right"));
  EXPECT_EQ(WHITE, bound.colour);
  ASSERT_NE(nullptr, glyphOnRow(bound.y));
  EXPECT_EQ("d", glyphOnRow(bound.y)->track);
  // Row 2 lies at 1 - 1.5 = -0.5.
  EXPECT_NEAR(-0.5f, bracketRow(), 1e-4) << "the brackets are back on the row";

  // Cancel leaves the list, a second cancel the page; a new list starts at its first row.
  menu.actionKeyPressed(GuiAction::Cancel);
  EXPECT_FALSE(menu.isDisposed());
  menu.actionKeyPressed(GuiAction::Ok);
  draw(menu);
  EXPECT_NEAR(1.0f, bracketRow(), 1e-4);
  Press(menu, {GuiAction::Cancel, GuiAction::Cancel});
  EXPECT_TRUE(menu.isDisposed());
  menu.resetUI();
  EXPECT_FALSE(menu.isDisposed());
}

TEST_F(InputMenuTest, TakingAnotherActionsKeyLeavesItUnboundWithABlinkingWarning) {
  InputMenu menu(&context, false);
  listenOn(menu, true, 9);  // fight
  menu.keyPressed(KeyInput(32));  // jump's key
  // The key now carries fight's number, and fight's former key below no longer has an action.
  // Jump, two rows higher, is left without a key.
  EXPECT_EQ("128", stored("Context.InputBindings.Keyboard.32"));
  EXPECT_EQ("", stored("Context.InputBindings.Keyboard.341"));
  menu.actionKeyPressed(GuiAction::Up);
  menu.actionKeyPressed(GuiAction::Up);  // jump
  draw(menu, 0.7);
  const Tests::TextRun jump = run(label("main-menu.option.jump"));
  EXPECT_EQ(UNBOUND, jump.colour);
  EXPECT_EQ(nullptr, glyphOnRow(jump.y));
  EXPECT_EQ(UNBOUND, run(warning()).colour);

  // On for 0.75 s, off for 0.75 s: drawn before each step, so the flip shows a frame later.
  const struct {
    double dt;
    bool shown;
  } frames[] = {{0.1, true}, {0.0, false}, {0.7, false}, {0.1, false}, {0.0, true}};
  for (const auto& f : frames) {
    // The 0.7 s drawn above plus 0.1 make 0.8, past 0.75, but that frame was drawn before its
    // step, so the 0.0 frame is the first without the warning. The hidden phase adds up the same
    // way: 0.0 + 0.7 + 0.1.
    draw(menu, f.dt);
    EXPECT_EQ(f.shown, drew(warning())) << f.dt;
  }

  // Binding the last unbound action hides the warning for good.
  menu.actionKeyPressed(GuiAction::Ok);
  draw(menu);
  menu.keyPressed(KeyInput(87));
  // Each 0.8 s step is longer than one phase of the blink, so a warning that was still blinking
  // would show in one of these frames.
  for (double dt : {0.0, 0.8, 0.8, 0.8}) {
    draw(menu, dt);
    EXPECT_FALSE(drew(warning()));
  }
  EXPECT_EQ(WHITE, run(label("main-menu.option.jump")).colour);
}

TEST_F(InputMenuTest, RebindingAnActionsOwnKeyWritesTwiceAndChangesNothing) {
  InputMenu menu(&context, false);
  // Row 7 is jump, which already has key 32.
  listenOn(menu, true, 7);
  // Reads the whole keyboard section from the file into a map, so that comparing before and after
  // ignores the order of the entries.
  const auto keyboard = [this] {
    std::map<std::string, std::string> bindings;
    const boost::property_tree::ptree file = config();
    for (const auto& [key, action] : file.get_child("Context.InputBindings.Keyboard"))
      bindings[key] = action.data();
    return bindings;
  };
  const std::map<std::string, std::string> before = keyboard();
  Tests::SettingsWrites writes;
  menu.keyPressed(KeyInput(32));
  EXPECT_EQ(2, writes.count);
  EXPECT_EQ(before, keyboard());
}

TEST_F(InputMenuTest, TheGamepadListShowsTheLastPadsGlyphsAndTakesButtonsOnly) {
  Config::SettingsContext settings = Config::GenerateDefaultSettings();
  // Removing the button that healing uses leaves that action unbound from the start, so the
  // warning shows before anything is pressed.
  settings.joystickBindings.erase(JoyRightThumb);  // heal
  seed(settings);
  // Even after this event reports the keyboard, the gamepad list must go on showing the pad's
  // glyphs.
  OverlayManager::instance()->handle(Event::JoystickChanged{"KEYBOARD"});
  InputMenu menu(&context, false);
  listenOn(menu, false, 16);
  // The row has listened since the frame inside listenOn; this second frame is the one whose text
  // and glyphs are checked.
  draw(menu);
  EXPECT_TRUE(drew("~ " + shown("main-menu.options.input.gamepad") + " ~"));
  EXPECT_TRUE(drew(warning()));
  ASSERT_FALSE(buttonGlyphs().empty());
  for (const Draw& glyph : buttonGlyphs()) EXPECT_EQ(Keys::Glyph::OVERLAY_XBOX, glyph.resource);

  Tests::SettingsWrites writes;
  menu.keyPressed(KeyInput(72));
  EXPECT_EQ(0, writes.count) << "a key while the gamepad list listens";
  menu.buttonPressed(JoyRightTrigger);  // a trigger binds like any button
  EXPECT_EQ("16384", stored("Context.InputBindings.Joystick.10001"));
  EXPECT_EQ("131072", stored("Context.InputBindings.Joystick.10000"));
  draw(menu);
  EXPECT_EQ(WHITE, run(label("main-menu.option.healing-potion")).colour);
  EXPECT_EQ(UNBOUND, run(label("main-menu.option.summon-soul")).colour) << "magic lost the right trigger";
  // Healing has a button again, but the action that lost the trigger is now unbound, so the
  // warning stays.
  EXPECT_TRUE(drew(warning()));
  // The overlay manager is reached through a shared instance, so the pad is reported again for
  // whatever runs next.
  OverlayManager::instance()->handle(Event::JoystickChanged{"Xbox Controller"});
}

TEST_F(InputMenuTest, TheScreenshotKeyCanBeBoundAndShows) {
  InputMenu menu(&context, false);
  listenOn(menu, true, 1);
  // The key must reach the listening row like any other and bind to row 1, the left action, whose
  // number is 4.
  menu.keyPressed(KeyInput(301));
  EXPECT_EQ("4", stored("Context.InputBindings.Keyboard.301"));
  draw(menu);
  const Draw* glyph = glyphOnRow(1.0f);
  ASSERT_NE(nullptr, glyph);
  EXPECT_EQ("xl_f12", glyph->track);
}

} // namespace
} // namespace Velkor::UI
