// The in-game menu as the stage builds it on the sample content: the real message pump,
// the six pages and the stage's big map, headless with every draw and sound recorded.
#include "core/config.h"
#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/gamecontext.h"
#include "core/utf8.h"
#include "gameplay/player/player.h"
#include "sound/sounds.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "profile/profileevents.h"
#include "render/camera.h"
#include "render/debugwriter.h"
#include "render/fontcache.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "resources/lang.h"
#include "samplecontent/questcontent.h"
#include "support/fakes.h"
#include "support/glfixture.h"
#include "support/readback.h"
#include "support/tempdir.h"
#include "support/textfixture.h"
#include "ui/hud/inventoryguielement.h"
#include "ui/hud/questlogitemelement.h"
#include "ui/messagepump.h"
#include "ui/playeradapter.h"
#include "resources/screenkeys.h"
#include "ui/samplestagefixture.h"
#include "ui/uifixture.h"
#include "world/areafactory.h"
#include "world/gamestage.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::UI {
namespace {

using Tests::Draw;
using Page = InventoryGUIElement::Page;

constexpr double FRAME = 1.0 / 60.0;
// The slide takes 0.5 s: 30 frames; the pump lets a closed menu go in the frame after.
constexpr int SLIDE_FRAMES = 30;
// 30 frames for the slide and one for the pump to let go leave one frame to spare.
constexpr int SETTLE_FRAMES = SLIDE_FRAMES + 2;

// Runs the menu inside a whole stage: keys go in through the stage, frames() moves time on, and
// the tests read the menu's state, the sounds and the draws of the last frame.
class InGameMenuTest : public Tests::SampleStageTest {
protected:
  InGameMenuTest() {
    // The stage builds and owns the menu, so it has to come first; menu only borrows it. The cast
    // gives null if the stage's page is of another type, which the first test asserts against. Two
    // frames let the stage start up, and clearing the audio makes later counts begin at zero.
    stage = std::make_unique<GameStage>(&factory, profile.get(), &context, profile->checkpointArea(), nullptr);
    menu = dynamic_cast<InventoryGUIElement*>(stage->inventory()->page());
    frames(2);
    audio.clear();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Cleared before each frame, so that screen holds the draws of the last frame alone, however
      // many are run.
      screen.clear();
      stage->advance(FRAME);
      stage->render();
    }
  }
  // Pause pressed and released, and the opening slide over.
  void open() {
    // The release is part of opening: while pause is held, L1 and R1 do not turn the page.
    stage->actionKeyPressed(InputAction::Pause);
    stage->actionKeyReleased(InputAction::Pause);
    frames(SETTLE_FRAMES);
  }
  void press(GuiAction action) {
    // No frame runs here, so a caller can check what a key does at once, before any update.
    stage->guiActionKeyPressed(action);
    stage->guiActionKeyReleased(action);
  }
  // A menu action and the slide it may start.
  void page(GuiAction action) {
    press(action);
    frames(SETTLE_FRAMES);
  }
  // The pump blocks while the menu is up. A notification does not block, so one on screen does not
  // count as an open menu.
  bool isOpen() { return stage->messagePump().isBlocking(); }
  // The glyphs drawn above grid row y, in reading order, as one string of glyph tracks.
  std::string textAbove(float y) const {
    std::vector<Draw> glyphs;
    for (const Draw& d : screen.glyphs())
      if (d.y > y) glyphs.push_back(d);
    // Draws come in the order the elements were rendered, so they are sorted by row from the top
    // and then from left to right. Rows are compared exactly: the glyphs of one line must share
    // the same y.
    std::sort(glyphs.begin(), glyphs.end(),
              [](const Draw& a, const Draw& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    std::string text;
    // The comma keeps track names apart, so that two different runs of tracks cannot join into the
    // same string.
    for (const Draw& d : glyphs) text += d.track + ",";
    return text;
  }

  InventoryGUIElement* menu = nullptr;
};

TEST_F(InGameMenuTest, PauseSlidesTheMenuInAndL1AndR1PageRoundOnceTheKeyIsReleased) {
  ASSERT_NE(nullptr, menu);
  stage->actionKeyPressed(InputAction::Pause);
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE));
  // 29 frames are about 0.483 s, just short of the 0.5 s slide; the two after them take it past
  // the end.
  frames(SLIDE_FRAMES - 1);
  EXPECT_TRUE(menu->carousel().isAnimating());
  EXPECT_FALSE(menu->arrowsShown());
  frames(2);
  EXPECT_FALSE(menu->carousel().isAnimating());
  EXPECT_TRUE(menu->arrowsShown());
  EXPECT_EQ(Page::ITEMS, menu->currentPage());

  press(GuiAction::L1);
  EXPECT_EQ(Page::ITEMS, menu->currentPage()) << "pause is still held";
  stage->actionKeyReleased(InputAction::Pause);
  audio.clear();
  page(GuiAction::L1);
  EXPECT_EQ(Page::DISCOVERY, menu->currentPage()) << "l1 wraps round";
  EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE));
  page(GuiAction::R1);
  EXPECT_EQ(Page::ITEMS, menu->currentPage());
  // R1 goes through the pages in this order, starting from the items page, and ends on the page
  // that L1 reached by wrapping.
  for (int expected : {Page::QUEST_LOG, Page::AUGMENTATIONS, Page::CHARMS, Page::OPTIONS, Page::DISCOVERY}) {
    page(GuiAction::R1);
    EXPECT_EQ(expected, menu->currentPage());
    EXPECT_TRUE(menu->arrowsShown());
  }
  // One sound for each page turn since the audio was cleared: one L1, one R1 back and the five in
  // the loop. The L1 pressed while pause was held came earlier and is not counted.
  EXPECT_EQ(7, audio.count(Sounds::OPEN_CLOSE));
}

TEST_F(InGameMenuTest, CancelTwiceClosesOnceAndStartReopensOnThePageItClosedOn) {
  open();
  page(GuiAction::R1);
  audio.clear();
  // No frame runs between the two presses, so the second arrives while the closing slide has only
  // begun. Taken as a new close, it would bring a second sound.
  press(GuiAction::Cancel);
  press(GuiAction::Cancel);
  EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE)) << "the second press falls into the closing slide";
  frames(SETTLE_FRAMES);
  EXPECT_FALSE(isOpen());
  EXPECT_FALSE(menu->arrowsShown());

  open();
  EXPECT_EQ(Page::QUEST_LOG, menu->currentPage());
  press(GuiAction::Start);
  frames(SETTLE_FRAMES);
  EXPECT_FALSE(isOpen());

  // The options page's resume and the compass's warp close it through the stage.
  for (const char* event : {"close", "warp"}) {
    SCOPED_TRACE(event);
    open();
    // Cleared after the opening, which has a sound of its own, so the count below is that of the
    // close alone.
    audio.clear();
    if (std::string(event) == "close")
      events.publish(Event::CloseMenu{});
    else
      events.publish(Event::WarpToCheckpoint{});
    // Counted before the next frame: the close starts inside publish() and does not wait for an
    // update.
    EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE));
    frames(SETTLE_FRAMES);
    EXPECT_FALSE(isOpen());
  }
}

TEST_F(InGameMenuTest, CancelGoesToTheItemsPagesPauseMenuOrBigMapWhileOneIsOpen) {
  open();
  // From item slot 0 to the map cell, then the menu cell beside it.
  for (GuiAction action : {GuiAction::Down, GuiAction::Down, GuiAction::Down, GuiAction::Right}) press(action);
  // The order matters because the selection stays where it was between rounds. The cursor already
  // stands on the map cell, so the big map needs no path, and one Left from there reaches the menu
  // cell.
  const struct {
    const char* name;
    std::vector<GuiAction> path;
  } subMenus[] = {{"big map", {}}, {"pause menu", {GuiAction::Left}}};
  for (const auto& s : subMenus) {
    SCOPED_TRACE(s.name);
    for (GuiAction action : s.path) press(action);
    press(GuiAction::Ok);
    frames(2);
    ASSERT_TRUE(menu->items().hasFocus());
    EXPECT_FALSE(menu->arrowsShown());
    press(GuiAction::R1);
    frames(1);
    EXPECT_FALSE(menu->carousel().isAnimating()) << "r1 stays with the sub-menu";
    // The sub-menu takes this key. The arrows stay hidden until the following frames, in which the
    // items page gives up the focus and the menu shows them again.
    press(GuiAction::Cancel);
    EXPECT_FALSE(menu->carousel().isAnimating()) << "the menu does not close";
    EXPECT_FALSE(menu->arrowsShown());
    frames(2);
    EXPECT_FALSE(menu->items().hasFocus());
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(menu->arrowsShown());
    EXPECT_EQ(Page::ITEMS, menu->currentPage());
  }
}

TEST_F(InGameMenuTest, ANotificationOnScreenGivesWayToTheQuestLogAndASecondOneWaits) {
  profile->unlockQuest(Sample::LANTERN_QUEST, &events);
  profile->unlockQuest(Sample::WAYFARER_QUEST, &events);
  frames(1);
  ASSERT_EQ(2u, stage->messagePump().notifications.size());
  // The same event opens the items page when no notification is up, as the last stage test shows.
  // Here the notification on screen wins, and the quest log is opened in place of the selected
  // page.
  events.publish(Event::ShowInventoryItem{2, 3});
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(Page::QUEST_LOG, menu->currentPage()) << "also right after the items page was selected";
  stage->actionKeyReleased(InputAction::Pause);
  frames(SETTLE_FRAMES);
  press(GuiAction::Cancel);
  frames(SETTLE_FRAMES);
  EXPECT_FALSE(isOpen());
  // About 65 frames have passed, a little over a second, while a notification shows for three. So
  // the first one went because the menu opened, not because its time was up.
  EXPECT_EQ(1u, stage->messagePump().notifications.size()) << "the first is gone, the second waits";
}

TEST_F(InGameMenuTest, ALanguageChangeWhileClosedRewritesEveryPage) {
  const int pages[] = {Page::ITEMS, Page::QUEST_LOG, Page::OPTIONS, Page::DISCOVERY};
  const auto headings = [&] {
    std::vector<std::string> texts;
    open();
    for (int p : pages) {
      // Bounded by the number of pages, so a page that cannot be reached fails the check below
      // instead of looping for good. The second call starts on the discovery page, where the first
      // one closed, and one R1 wraps to the items.
      for (int i = 0; i < Page::PAGE_COUNT && menu->currentPage() != p; ++i) page(GuiAction::R1);
      EXPECT_EQ(p, menu->currentPage());
      frames(1);
      // The pause menu has no heading: all of its rows count.
      texts.push_back(textAbove(p == Page::OPTIONS ? -7.0f : 4.0f));
    }
    press(GuiAction::Cancel);
    frames(SETTLE_FRAMES);
    return texts;
  };
  const std::vector<std::string> english = headings();
  // The language is switched before the event is published, so that the pages find the new texts
  // when they rewrite themselves.
  i18n.lang("sv-se");
  events.publish(Event::LanguageChanged{});
  const std::vector<std::string> swedish = headings();
  for (size_t i = 0; i < english.size(); ++i) {
    SCOPED_TRACE(pages[i]);
    // Without this check, an English page that drew no text at all would pass as different from
    // the Swedish one.
    EXPECT_FALSE(english[i].empty());
    EXPECT_NE(english[i], swedish[i]);
  }
}

TEST_F(InGameMenuTest, AnInventoryItemOpensTheItemsPageWithItsSelection) {
  open();
  press(GuiAction::Down);
  press(GuiAction::Right);  // the sword
  // Taken from the menu itself, so the test does not depend on where the layout puts the sword.
  const Vector2 sword = menu->items().matrix().selectedItem()->gridPosition();
  // The menu is closed on the quest log. A plain reopening would show that page again, so the
  // event has to switch to the items.
  page(GuiAction::R1);
  press(GuiAction::Cancel);
  frames(SETTLE_FRAMES);
  audio.clear();
  events.publish(Event::ShowInventoryItem{5, 1});
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE));
  EXPECT_EQ(Page::ITEMS, menu->currentPage());
  EXPECT_FLOAT_EQ(sword.x, menu->items().matrix().selectedItem()->gridPosition().x);
  EXPECT_FLOAT_EQ(sword.y, menu->items().matrix().selectedItem()->gridPosition().y);
}

// The real renderer draws the menu on its quest log page from the sample pack.
class InGameMenuSmokeTest : public Tests::SampleGlTest {
protected:
  void SetUp() override {
    Tests::SampleGlTest::SetUp();
    // A skip in the base only returns from the base's SetUp, so it has to be checked here before
    // the profile is built.
    if (IsSkipped()) return;
    context.events = &events;
    context.audio = &audio;
    // The save path and the configuration are set before the profile is made, which is then built
    // with both in place.
    ProfileApi::UsePath(Utf8::ToWide(saves.path()));
    ProfileApi::UseConfiguration("data/config.json");
    profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  }
  void TearDown() override {
    // The player was built on the profile and goes first, and the base is torn down last.
    // Googletest also calls this after a skipped SetUp, when both pointers are still null and
    // reset() does nothing.
    player.reset();
    profile.reset();
    ProfileApi::ClearConfiguration();
    Tests::SampleGlTest::TearDown();
  }

  // Counts the pixels of a rectangle, given in grid cells, that come close to one of the colours.
  // Pixels near black are left out, so a dark background cannot pass for a dark colour of the
  // frame. The break counts a pixel once even if several colours match it.
  static int near(const std::vector<Tests::Rgb>& colours, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (const Tests::Rgb& p : Tests::Pixels(x0, y0, x1, y1))
      for (const Tests::Rgb& c : colours)
        if (Tests::Near(c, p) && !Tests::Near({0, 0, 0}, p)) {
          ++n;
          break;
        }
    return n;
  }
  // Gives the first frame of the named track, or -1 if the sheet has no such track.
  static int frameOf(const ResourceIndex& index, const std::string& sheet, const std::string& track) {
    for (const Track& t : index.at(sheet).trackCollection.tracks)
      if (t.name == track) return t.start;
    return -1;
  }

  // Declared before the profile and therefore destroyed after it, so the directory outlives the
  // object that uses it.
  Tests::TempDir saves;
  EventAggregator events;
  Tests::RecordingAudio audio;
  std::unique_ptr<Profile> profile;
  Camera camera;
  std::unique_ptr<Player> player;
};

TEST_F(InGameMenuSmokeTest, TheQuestLogPageShowsItsFramesTitleAndCheckBoxes) {
  profile->unlockQuest(Sample::LANTERN_QUEST, &events);
  profile->completeObjective(Sample::LANTERN_QUEST, 0, &events);
  player = std::make_unique<Player>(&context, profile.get(), &camera, nullptr);
  UI::PlayerAdapter seen(player.get());
  InventoryGUIElement menu(&context, &seen, &seen, nullptr, nullptr);
  const auto draw = [&](double dt) {
    renderer->begin();
    menu.update(dt);
    renderer->end();
  };
  menu.show();
  // One step of 0.6 s covers the whole 0.5 s slide, so no loop over frames is needed.
  draw(0.6);
  menu.actionKeyPressed(GuiAction::R1);
  draw(0.6);
  ASSERT_EQ(Page::QUEST_LOG, menu.currentPage());
  // With both slides over, this draws the page at rest without moving time on; its image is the
  // one read below.
  draw(0.0);
  renderer->bindOffscreenImageForReading();

  const std::vector<Tests::Rgb> border = Tests::FrameColours(BORDER, 1);
  EXPECT_GT(near(border, -10.6f, -6.5f, -9.4f, 6.5f), 0) << "the list window's left edge";
  EXPECT_GT(near(border, -0.6f, -6.5f, 0.6f, 6.5f), 0) << "the detail window's left edge";
  EXPECT_GT(near({{60, 188, 252}}, -9.0f, 3.4f, -4.0f, 4.1f), 0) << "the new quest's title, not seen yet";
  const ObjectiveElement& pane = menu.questLog().row(0)->objectives();
  EXPECT_EQ(3, pane.descriptionLines()) << "the sample quest's description";
  const std::string box = "RESOURCES\\GUI\\OBJECTIVE-CHECKBOX-16X16";
  const std::vector<Tests::Rgb> ticked = Tests::FrameColours(box, frameOf(context.resources, box, "checked"));
  const std::vector<Tests::Rgb> open = Tests::FrameColours(box, frameOf(context.resources, box, "unchecked"));
  // Each check box is looked for in a band 0.8 cells high around this centre: with objectiveY at
  // 1.0, the band runs from 0.825 to 1.625.
  const float first = pane.objectiveY(0) + 0.225f, second = pane.objectiveY(1) + 0.225f;
  EXPECT_GT(near({{96, 220, 120}}, 0.2f, first - 0.4f, 1.0f, first + 0.4f), 0) << "the first step is ticked";
  EXPECT_EQ(0, near({{96, 220, 120}}, 0.2f, second - 0.4f, 1.0f, second + 0.4f)) << "the second is not";
  // No green alone would also fit a missing box, so the colours of the unticked frame must be
  // there as well.
  EXPECT_GT(near(open, 0.2f, second - 0.4f, 1.0f, second + 0.4f), 0) << "its empty box";
  EXPECT_FALSE(ticked.empty());
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

} // namespace
} // namespace Velkor::UI
