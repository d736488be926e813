// The items page hosted as the in-game menu will host it: a one-page carousel opened by
// pause on a real message pump, over the real player and profile.
#include "sound/sounds.h"
#include "gameplay/player/player.h"
#include "ui/inventoryfixture.h"

#include "core/events.h"
#include "resources/playerkeys.h"
#include "ui/carouselelement.h"
#include "ui/hud/inventoryelement.h"
#include "ui/hud/optionsinventorypane.h"
#include "ui/messagepump.h"
#include "resources/screenkeys.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::UI {
namespace {

using Tests::Draw;

constexpr double FRAME = 1.0 / 60.0;
constexpr float EPS = 1e-3f;

// The stage's big map as the page sees it: opens on show, closes on cancel.
class StubMap : public InGameGUIElement {
public:
  void update(double) override { ++frames; }
  void actionKeyPressed(GuiAction action) override {
    actions.push_back(action);
    // Hiding itself is the stub's only answer to cancel. The page notices it through isHidden()
    // and lets the map go.
    if (action == GuiAction::Cancel) hidden = true;
  }
  void actionKeyReleased(GuiAction) override {}
  void updateTexts() override { ++texts; }
  void show() override { hidden = false; }
  void hide() override { hidden = true; }
  bool isHidden() override { return hidden; }

  bool hidden = true;
  int frames = 0;
  int texts = 0;
  std::vector<GuiAction> actions;
};

// Holds the page, its carousel and the pump together. The harness lives in the base class, so its
// context exists before the pump is built and outlasts it.
class InventoryPageTest : public Tests::InventoryTest {
protected:
  InventoryPageTest() {
    // Two unlocked secondaries, one in the cycle; sword 2, armour 1, the ouroboros at 3,
    // the compass and three keys, one of them unknown.
    profile->unlockSecondary(1);
    profile->unlockSecondary(3);
    // Slot 3 is both unlocked and in the cycle, slot 1 only unlocked, and the others stay locked
    // although CarriedItems holds an item in each. This lets a test tell the three cases apart.
    profile->setEquipCycleFor(3, true);
    profile->sword(2, nullptr);
    profile->armor(1, nullptr);
    profile->setNumber("ouro_level", 3, false);
    profile->setBoolean(Tests::COMPASS_FLAG, true, false);
    for (const char* key : {"has_graveyard_key", "has_bone_church_key", "has_mystery_key"})
      profile->setBoolean(key, true, false);
    page = std::make_unique<InventoryElement>(items.get(), &harness.context, &map);
    // The carousel gets its page before the pump opens it with pause. The key is released at once,
    // since a held pause would keep L1 and R1 from working.
    carousel.add(page.get());
    pump.addMappedMenu(InputAction::Pause, &carousel);
    pump.actionKeyPressed(InputAction::Pause);
    pump.actionKeyReleased(InputAction::Pause);
    page->refresh();
    // Sixty frames are a full second, enough for the opening slide to end. The sound of opening is
    // then cleared, so that tests count only their own.
    frames(60);
    harness.audio.clear();
  }

  void frames(int n) {
    // The draws are not cleared here and pile up over the frames; frame() is the one to use before
    // looking at the screen.
    for (int i = 0; i < n; ++i) pump.update(FRAME);
  }
  // One press and release through the pump, then one frame drawn afresh.
  void press(GuiAction action) {
    pump.guiActionKeyPressed(action);
    pump.guiActionKeyReleased(action);
    frame();
  }
  void frame() {
    screen.clear();
    pump.update(FRAME);
  }
  Vector2 selected() const { return page->matrix().selectedItem()->gridPosition(); }

  StubMap map;
  MessagePump pump{&harness.context};
  CarouselElement carousel{0.3, &harness.audio};
  std::unique_ptr<InventoryElement> page;
};

TEST_F(InventoryPageTest, ArrowsWrapWithinRowsAndColumnsAndOkTogglesTheCycleMark) {
  frame();
  EXPECT_FLOAT_EQ(-9.0f, selected().x);
  EXPECT_FLOAT_EQ(4.0f, selected().y);
  // Columns are two cells apart from x = -9, so slot 3 lies at -9 + 3 * 2 = -3. That is the only
  // slot in the cycle.
  EXPECT_TRUE(icons("equipped").size() == 1 && std::abs(icons("equipped")[0].x + 3.0f) < EPS);
  EXPECT_TRUE(icons("item_0").empty()) << "a locked slot draws nothing";
  for (const char* track : {"bottle_full", "sword_2", "armor_1", "key", "menu", "map", "ouroboros", "compass"})
    EXPECT_FALSE(icons(track).empty()) << track;
  EXPECT_TRUE(icons("eye").empty());

  press(GuiAction::Down);   // bottle
  press(GuiAction::Right);  // sword
  EXPECT_FLOAT_EQ(-7.0f, selected().x);
  EXPECT_EQ(2u, icons("sword_2").size()) << "the cell and its pane";
  const std::vector<Draw> selector = screen.of(Keys::Hud::HUD_SELECTOR);
  ASSERT_EQ(1u, selector.size());
  EXPECT_FLOAT_EQ(1.2f, selector[0].z) << "the frame stands in front of the cells";
  EXPECT_FLOAT_EQ(1.1f, icons("sword_2")[0].z);
  press(GuiAction::Right);
  press(GuiAction::Right);  // ouroboros
  EXPECT_FALSE(glyphsAt(6.0f - 4.0f).empty());
  press(GuiAction::Down);  // rows 2 and 3 of column 3 are empty: back to item slot 3
  EXPECT_FLOAT_EQ(-3.0f, selected().x);
  EXPECT_FLOAT_EQ(4.0f, selected().y);

  EXPECT_EQ(1u, icons("equipped").size());
  // The mark is gone in the very frame that press() draws, because the page asks for the cycle
  // again while drawing.
  press(GuiAction::Ok);
  EXPECT_TRUE(icons("equipped").empty()) << "out of the cycle from the next frame";
  press(GuiAction::Ok);
  EXPECT_EQ(1u, icons("equipped").size());

  press(GuiAction::Left);
  press(GuiAction::Left);
  press(GuiAction::Left);  // slot 0, locked
  // Slot 0 holds an item but is locked, so toggleCycle() returns without touching the profile.
  press(GuiAction::Ok);
  EXPECT_FALSE(profile->inEquipCycle(0));

  press(GuiAction::Down);
  press(GuiAction::Down);
  // The eye is not owned and draws no icon, yet its cell can still be selected. That is why it
  // takes a second Right to wrap.
  press(GuiAction::Right);  // the eye's place
  press(GuiAction::Right);  // wraps to the compass
  EXPECT_FLOAT_EQ(-9.0f, selected().x);
  EXPECT_FLOAT_EQ(-1.5f, selected().y);
  EXPECT_TRUE(harness.audio.effects.empty()) << "moving and toggling are silent";
}

TEST_F(InventoryPageTest, CompassOkWarpsOrPlaysTheRefusalSound) {
  Tests::Recorder<Event::WarpToCheckpoint> warps(&harness.events);
  press(GuiAction::Down);
  press(GuiAction::Down);  // compass
  press(GuiAction::Ok);
  EXPECT_EQ(1u, warps.received.size());
  // The boss fight is what turns the warp down: the count of warps stays at one and the refusal
  // sound is played instead.
  player->inBossFight(true);
  press(GuiAction::Ok);
  EXPECT_EQ(1u, warps.received.size());
  EXPECT_EQ(1, harness.audio.count(Sounds::REFUSED));
  // The boss fight is still on, so an owned compass would be refused with a second sound. The
  // count staying at one shows that a missing compass is checked before the refusal.
  profile->setBoolean(Tests::COMPASS_FLAG, false, false);
  profile->clear();
  press(GuiAction::Ok);
  EXPECT_EQ(1, harness.audio.count(Sounds::REFUSED)) << "without the compass, nothing";
}

TEST_F(InventoryPageTest, TheKeyPaneListsSortedKeysAndTheUnknownIdBare) {
  press(GuiAction::Down);
  press(GuiAction::Left);  // wraps to the keys
  EXPECT_FLOAT_EQ(-1.0f, selected().x);
  // This refers to the pane's own rows, so it is not used again after the refresh below; the rows
  // are fetched anew there.
  const std::vector<KeyListItem>& rows = page->keys().pane.rows();
  ASSERT_EQ(3u, rows.size());
  EXPECT_EQ("Bone key", rows[0].label().toString());
  EXPECT_EQ("Grave key", rows[1].label().toString());
  // An id without a text is shown as "has_mystery_key" less its "has_" and "_key", and its row has
  // no icon.
  EXPECT_EQ("mystery", rows[2].label().toString());
  EXPECT_EQ(nullptr, rows[2].icon());
  int third = 0;  // glyphs of the third row's label, centred on row 1 right of its icon's place
  for (const Draw& d : screen.glyphs())
    if (std::abs(d.y - 1.0f) < 0.5f && std::abs(d.x - 4.5f) < EPS) ++third;
  EXPECT_EQ(1, third) << "the third row is drawn";

  // Opening the graveyard's lock removes its key from the list. The unknown key moves up from the
  // third row, at y = 1, to the second at 2.5.
  profile->setBoolean("graveyard-unlocked", true, false);
  page->refresh();
  ASSERT_EQ(2u, page->keys().pane.rows().size());
  EXPECT_FLOAT_EQ(2.5f, page->keys().pane.rows()[1].gridPosition().y) << "the opened lock takes no room";
}

TEST_F(InventoryPageTest, MapAndPauseMenuOpenOverThePageAndReturnToIt) {
  Tests::Recorder<Event::CloseMenu> closes(&harness.events);
  press(GuiAction::Down);
  press(GuiAction::Down);
  press(GuiAction::Down);
  press(GuiAction::Right);  // map cell
  press(GuiAction::Ok);
  EXPECT_FALSE(map.hidden);
  EXPECT_TRUE(page->hasFocus());
  EXPECT_FALSE(page->canHide());
  EXPECT_TRUE(icons("map").empty()) << "only the map is drawn";
  press(GuiAction::L1);
  EXPECT_EQ(GuiAction::L1, map.actions.back()) << "l1 goes to the map, no page slide";
  EXPECT_FALSE(carousel.isAnimating());
  // The frame inside press() already drops the hidden map from the sub-menus. The page's own icons
  // are looked for only after one more frame.
  press(GuiAction::Cancel);
  EXPECT_TRUE(page->subMenus().empty());
  frame();
  EXPECT_FALSE(icons("map").empty());
  EXPECT_FLOAT_EQ(-7.0f, selected().x) << "the map cell stays selected";
  EXPECT_FLOAT_EQ(-5.0f, selected().y);

  press(GuiAction::Left);  // menu cell
  // Only the sound of the pause menu opening is to be counted below.
  harness.audio.clear();
  press(GuiAction::Ok);
  EXPECT_EQ(1, harness.audio.count(Sounds::OPEN_CLOSE));
  EXPECT_FALSE(page->pauseMenu().isHidden());
  press(GuiAction::R1);
  EXPECT_FALSE(carousel.isAnimating());
  press(GuiAction::Cancel);
  frame();
  EXPECT_TRUE(page->subMenus().empty());
  // The same cancel on the options page does publish CloseMenu. Here it must only lead back to the
  // items, or leaving the pause menu would shut the whole in-game menu.
  EXPECT_TRUE(closes.received.empty()) << "the page's pause menu never closes the in-game menu";
  EXPECT_FALSE(icons("menu").empty());
  EXPECT_FLOAT_EQ(-9.0f, selected().x);
}

TEST_F(InventoryPageTest, LanguageChangeRewritesHeadersHintsAndTheMap) {
  frame();
  EXPECT_EQ(5u, glyphsAt(5.0f).size()) << "Items";
  // The assignment destroys the old table while the context still points to it, so the pointer is
  // renewed right after, before anything asks for a text.
  harness.english = std::make_unique<I18n>(
      Intl::LanguageTable{{Intl::DEFAULT_LANG,
                           {{"inventory.items", "Sachen"}, {"inventory.open-menu", "%button% Menue"}}}},
      Intl::DEFAULT_LANG);
  harness.context.i18n = harness.english.get();
  page->updateTexts();
  // The page passes the change on to the map even though the map is not open, so it does not show
  // old texts when it is opened later.
  EXPECT_EQ(1, map.texts);
  frame();
  EXPECT_EQ(6u, glyphsAt(5.0f).size()) << "Sachen";
}

class OptionsPageTest : public Tests::InventoryTest {};

// Follows cancel through both levels. With the options sub-menu open it only leaves that sub-menu;
// with none open it hides the pause menu and publishes CloseMenu once.
TEST_F(OptionsPageTest, CancelClosesTheMenuAndRawKeysPassOnlyToAnOpenSubMenu) {
  Tests::Recorder<Event::CloseMenu> closes(&harness.events);
  OptionsInventoryPane page(&harness.context);
  page.menu().show();
  EXPECT_FALSE(page.hasFocus());
  EXPECT_TRUE(page.canHide());
  // No expectation follows directly; the checks after it would fail if this key had opened a
  // sub-menu or moved the selection away from the first row.
  page.onKeyPressed(KeyInput(32));  // ignored: no sub-menu
  page.actionKeyPressed(GuiAction::Down);
  page.actionKeyPressed(GuiAction::Ok);  // the options menu
  EXPECT_TRUE(page.hasFocus());
  EXPECT_FALSE(page.canHide());
  page.update(FRAME);
  page.actionKeyPressed(GuiAction::Cancel);
  // Two updates give the page time to let go of the closed sub-menu before the focus is checked.
  // Until then, a further cancel could still go to the sub-menu.
  page.update(FRAME);
  page.update(FRAME);
  EXPECT_FALSE(page.hasFocus());
  EXPECT_TRUE(closes.received.empty());
  page.actionKeyPressed(GuiAction::Cancel);
  EXPECT_EQ(1u, closes.received.size());
  EXPECT_TRUE(page.menu().isHidden());
}

} // namespace
} // namespace Velkor::UI
