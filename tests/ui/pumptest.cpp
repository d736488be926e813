/*
 * Drives a real MessagePump through keys and timed updates, and checks what it draws, plays and
 * passes on. The fixture hands the pump a counting HUD and two fake pages by address, and queues
 * dialogs and notifications it gives away. The tests read back the recorded draws, the recorded
 * sounds and the answers vector. Most effects of a key show at the following update, so the order
 * of key, clear and update in a test is part of what it checks. Recorded draws pile up over
 * frames, so a test clears the target before it counts a single frame.
 */
#include "ui/uifixture.h"

#include "ui/hud/notificationelement.h"
#include "ui/messagepump.h"
#include "resources/screenkeys.h"
#include "ui/yesnodlg.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Velkor::UI {
namespace {

// A quarter second is exact in binary, so sums of frames carry no rounding: 8 frames are exactly 2
// s.
constexpr double FRAME = 0.25;

class FakeHud : public RawElement {
public:
  void update(double) override { ++updates; }
  int updates = 0;
};

// A page that closes when the test says so.
class FakePage : public InGameGUIElement {
public:
  void update(double) override { ++updates; }
  void actionKeyPressed(GuiAction action) override { presses.push_back(action); }
  void actionKeyReleased(GuiAction action) override { releases.push_back(action); }
  void show() override { ++shown; }
  void hide() override {}
  // The test sets closed by hand; the pump asks here during its update and then drops the page.
  bool isHidden() override { return closed; }

  int updates = 0;
  int shown = 0;
  bool closed = false;
  std::vector<GuiAction> presses;
  std::vector<GuiAction> releases;
};

class MessagePumpTest : public Tests::UiTest {
protected:
  MessagePumpTest() {
    // The constructor body runs after all members are built, so the addresses handed over belong
    // to finished objects even though hud and the pages are declared after pump.
    pump.addHudElement(&hud);
    pump.addMappedMenu(InputAction::Pause, &inventory);
    pump.addMappedMenu(InputAction::Menu, &map);
  }

  // Queues a dialog whose answers land in answers.
  YesNoDlg* ask(const std::string& question) {
    auto dialog = std::make_unique<YesNoDlg>(&context, question);
    dialog->onSelect([this](bool yes) { answers.push_back(yes); });
    // The raw pointer has to be taken before the move on the next line empties dialog. It stays
    // useful for comparing with peek() while the dialog is queued.
    YesNoDlg* shown = dialog.get();
    pump.elements.push(std::move(dialog));
    return shown;
  }

  void notify(AudioType::Type sound) {
    pump.notifications.push(std::make_unique<NotificationElement>(&context, "ABC", sound));
  }

  // The border tiles of the windows drawn in the last frame.
  size_t tiles() const { return target.of(BORDER).size(); }

  MessagePump pump{&context};
  FakeHud hud;
  FakePage inventory;
  FakePage map;
  std::vector<bool> answers;
};

TEST_F(MessagePumpTest, PauseOpensAPageThatTakesMenuActionsOnlyOnceAGameActionWasReleased) {
  // The meter and the notification are set up before the page opens, so the later checks can show
  // that an open page holds both back.
  pump.pushBossMeter("boss.ogre", 100);
  notify(1025);
  pump.actionKeyPressed(InputAction::Jump);
  EXPECT_FALSE(pump.isBlocking()) << "no page for jump";

  pump.actionKeyPressed(InputAction::Pause);
  EXPECT_EQ(1, inventory.shown);
  EXPECT_TRUE(pump.isBlocking());
  // The page was opened by a game action that has not been followed by a release, so this press
  // and its release are swallowed.
  pump.guiActionKeyPressed(GuiAction::Ok);
  pump.guiActionKeyReleased(GuiAction::Ok);
  EXPECT_TRUE(inventory.presses.empty() && inventory.releases.empty()) << "not armed yet";
  pump.actionKeyPressed(InputAction::Menu);
  EXPECT_EQ(0, map.shown) << "one page at a time";

  pump.actionKeyReleased(InputAction::Jump);  // any game action arms the page
  pump.guiActionKeyPressed(GuiAction::Down);
  pump.guiActionKeyReleased(GuiAction::Down);
  EXPECT_EQ(std::vector<GuiAction>{GuiAction::Down}, inventory.presses);
  EXPECT_EQ(std::vector<GuiAction>{GuiAction::Down}, inventory.releases);

  for (int i = 0; i < 8; ++i) pump.update(FRAME);
  EXPECT_EQ(8, hud.updates);
  EXPECT_EQ(8, inventory.updates);
  EXPECT_TRUE(target.of(Keys::Hud::BOSS_METER_BG).empty()) << "only the HUD and the page draw";
  EXPECT_EQ(0u, tiles());
  EXPECT_TRUE(sounds.effects.empty()) << "the notification waits";

  // Closing takes effect inside the next update: that one frame drops the page and already draws
  // the meter and starts the notification.
  inventory.closed = true;
  pump.update(FRAME);
  EXPECT_EQ(8, inventory.updates) << "a closed page is dropped without a last update";
  EXPECT_FALSE(pump.isBlocking());
  EXPECT_EQ(1u, target.of(Keys::Hud::BOSS_METER_BG).size());
  EXPECT_GT(tiles(), 0u);
  ASSERT_EQ(1u, sounds.effects.size());
  EXPECT_EQ(1025, sounds.effects[0].type);

  pump.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(1u, inventory.presses.size()) << "notifications take no input";
  pump.actionKeyPressed(InputAction::Menu);
  EXPECT_EQ(1, map.shown);
  // The release of Jump armed the inventory page alone. No game action has been released since the
  // map opened, so Ok is withheld again.
  pump.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_TRUE(map.presses.empty()) << "each opening starts unarmed";
}

TEST_F(MessagePumpTest, ABlockingDialogHoldsBackTheNotificationUntilAnswered) {
  YesNoDlg* dialog = ask("Open the gate?");
  notify(1024);
  EXPECT_EQ(dialog, pump.peek());
  for (int i = 0; i < 8; ++i) pump.update(FRAME);
  // Clearing here leaves the draws of one frame to count. A window of w by h cells has 2w + 2(h -
  // 2) border tiles.
  target.clear();
  pump.update(FRAME);
  EXPECT_TRUE(pump.isBlocking());
  EXPECT_EQ(28u, tiles()) << "the dialog's window alone";
  EXPECT_TRUE(sounds.effects.empty()) << "the notification neither draws nor ages";

  pump.guiActionKeyPressed(GuiAction::Up);  // from the preselected no to yes
  pump.guiActionKeyPressed(GuiAction::Ok);
  // The answered dialog is still at the front until an update removes it, so a second Ok does
  // reach it and must not call the callback again.
  pump.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(std::vector<bool>{true}, answers) << "answered once";
  EXPECT_TRUE(pump.isBlocking()) << "until the next update removes it";

  target.clear();
  pump.update(FRAME);
  EXPECT_EQ(nullptr, pump.peek());
  EXPECT_FALSE(pump.isBlocking());
  // The dialog is drawn before it is removed, and the notification follows in the same frame: 28 +
  // 22 + 2 = 52 tiles.
  EXPECT_EQ(28u + 2 * 11 + 2 * 1, tiles()) << "the dialog's last frame, then the 11 x 3 notification";
  ASSERT_EQ(1u, sounds.effects.size());
  EXPECT_EQ(1024, sounds.effects[0].type);
  EXPECT_TRUE(sounds.effects[0].force);

  // Counting starts at one frame because the update above already showed the notification. The 10
  // s bound makes a notification that never ends fail the check instead of hanging the test.
  double shown = FRAME;
  for (; pump.hasNotification() && shown < 10.0; shown += FRAME) pump.update(FRAME);
  EXPECT_NEAR(3.5, shown, 2 * FRAME);
  EXPECT_EQ(1u, sounds.effects.size()) << "the sound plays once";
}

TEST_F(MessagePumpTest, OnlyTheFrontDialogIsShownAndCancelAnswersNo) {
  ask(std::string(30, 'E'));
  YesNoDlg* second = ask("Ten bytes?");
  pump.update(FRAME);
  EXPECT_EQ(2u * 17 + 2 * 4, tiles()) << "the first dialog, 17 cells wide";

  // Yes is selected first, so the false that follows can come from Cancel alone and not from the
  // preselected no.
  pump.guiActionKeyPressed(GuiAction::Up);
  pump.guiActionKeyPressed(GuiAction::Cancel);
  EXPECT_EQ(std::vector<bool>{false}, answers) << "cancel answers no with yes selected";
  target.clear();
  // Unlike a notification, a following dialog is not drawn in the frame that removes the one
  // before it: peek() already returns the second while the tiles, 34 + 8 = 42, are still the
  // first's.
  pump.update(FRAME);
  EXPECT_EQ(second, pump.peek());
  EXPECT_EQ(2u * 17 + 2 * 4, tiles()) << "the second waits for the next frame";
  target.clear();
  pump.update(FRAME);
  EXPECT_EQ(28u, tiles());
  pump.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_EQ((std::vector<bool>{false, false}), answers) << "no is preselected";
}

TEST_F(MessagePumpTest, BossMetersTakeRowsByNameAndRestartAtTheTopWhenCleared) {
  for (const char* name : {"a", "b", "c"}) pump.pushBossMeter(name, 100);
  // The name is taken, so this push changes neither the rows nor the value: three meters remain
  // and a still climbs to 100, not 7.
  pump.pushBossMeter("a", 7);
  pump.update(FRAME);
  std::vector<float> rows;
  for (const Tests::Draw& d : target.of(Keys::Hud::BOSS_METER_BG)) rows.push_back(d.y);
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ((std::vector<float>{4.0f, 5.0f, 6.0f}), rows);
  for (int i = 0; i < 20; ++i) pump.update(FRAME);
  EXPECT_EQ(100, pump.bossMeterValue("a")) << "the first meter a stays";

  pump.clearBossMeters();
  EXPECT_FALSE(pump.hasBossMeter("a"));
  EXPECT_THROW(pump.setBossMeter("a", 1), std::out_of_range);
  pump.pushBossMeter("d", 200);
  target.clear();
  // Four frames are one second, after which the meter stands near 80 of 200: the shown value
  // climbs to its target instead of jumping there.
  for (int i = 0; i < 4; ++i) pump.update(FRAME);
  EXPECT_NEAR(80, pump.bossMeterValue("d"), 1);
  EXPECT_EQ(6.0f, target.of(Keys::Hud::BOSS_METER_BG).back().y) << "row 0 again";
}

TEST_F(MessagePumpTest, DisposingTheNotificationRemovesItAtTheNextUpdate) {
  EXPECT_EQ(nullptr, pump.peek());
  notify(21);
  notify(1025);
  pump.update(FRAME);
  // Disposing marks the notification. The next update removes it without starting another, and the
  // update after that plays the second sound.
  pump.disposeNotification();
  EXPECT_TRUE(pump.hasNotification());
  pump.update(FRAME);
  EXPECT_EQ(1u, sounds.effects.size()) << "the next one starts in the frame after";
  pump.update(FRAME);
  ASSERT_EQ(2u, sounds.effects.size());
  EXPECT_EQ(1025, sounds.effects[1].type);
}

} // namespace
} // namespace Velkor::UI
