// Every text and button glyph of the in-game screens stays on the screen, with either glyph
// set, frame after frame: the HUD, each quest notification in either language (inside its
// window), a sign, the signpost's notice by the room's wall, the start room's reading and
// talking screens, the market's healer, shop, bank and portal stone, the world map, the six
// pages of the in-game menu and the charm shrine, over the sample rooms.
#include "core/events.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "profile/profileevents.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "samplecontent/objects.h"
#include "samplecontent/questcontent.h"
#include "samplecontent/rooms.h"
#include "samplecontent/tradecontent.h"
#include "resources/playerkeys.h"
#include "ui/messagepump.h"
#include "resources/screenkeys.h"
#include "ui/samplestagefixture.h"
#include "ui/textbounds.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"
#include "world/playablearea.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace Velkor::Tests {
namespace {

constexpr double FRAME = 1.0 / 60.0;
// The menu's slide takes half a second.
constexpr int SETTLE_FRAMES = 32;
const char* const DEVICES[] = {"KEYBOARD", "Xbox Controller"};
// The notification window stands in the lower right, its bottom row at -6.5.
constexpr float NOTIFICATION_BOTTOM = -6.5f;

class StageTextTest : public SampleStageTest {
protected:
  StageTextTest() {
    profile->increaseGold(1234567);
    stage = std::make_unique<GameStage>(&factory, profile.get(), &context, profile->checkpointArea(), nullptr);
    frames(2);
  }
  ~StageTextTest() override { OverlayManager::instance()->handle(Velkor::Event::JoystickChanged{"Xbox Controller"}); }

  void use(const char* device) { OverlayManager::instance()->handle(Velkor::Event::JoystickChanged{device}); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      screen.clear();
      stage->advance(FRAME);
      stage->render();
    }
  }
  void press(GuiAction action) {
    stage->guiActionKeyPressed(action);
    stage->guiActionKeyReleased(action);
  }
  // Draws n frames, failing with every text that leaves the screen.
  void show(int n, const std::string& screenName) {
    for (int i = 0; i < n; ++i) {
      bounds.clear();
      frames(1);
      for (const std::string& line : bounds.outside(SCREEN)) ADD_FAILURE() << screenName << ": " << line;
    }
  }

  // The box of the window frames drawn in the last frame whose tiles lie right of the
  // middle and below it (the notification's); an empty box when there are none.
  CellBox lowerRightWindow() const {
    CellBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Draw& d : screen.of(UI::BORDER)) {
      const float left = d.x - 0.5f + d.viewX / 0.08f, top = d.y + 0.5f + d.viewY / 0.13333334f;
      if (left < 0.0f || top > 0.0f) continue;
      box = CellBox{std::min(box.left, left), std::min(box.bottom, top - d.height), std::max(box.right, left + d.width),
                    std::max(box.top, top)};
    }
    return box;
  }

  // The surface of the first object of that look in the room the stage shows.
  const Surface* thing(const std::string& level, const std::string& resource) const {
    const LevelData data = ParseLevel(ReadLevelFile(LevelFilePath(level, 0), level), level);
    for (size_t id = 0; id < data.records.size(); ++id)
      if (data.records[id].kind == 1 && data.resourceNames[data.records[id].resourceIndex] == resource)
        return stage->room()->surfaceOf(stage->room()->objectById(static_cast<int>(id)));
    return nullptr;
  }
  // Stands the player at the thing (overlapping its left edge by `reach` of the player's
  // width, or at its middle) and lets the room settle.
  void standAt(const Surface* thing, float reach = -1.0f) {
    const BoundingBox& bb = thing->body->bb;
    const float width = stage->player()->getBoundingBox().width;
    const float x = reach < 0.0f ? bb.x + bb.width / 2 : bb.x - width * (1.0f - reach);
    stage->player()->setPosition(Vector2(x, bb.y + 0.1f));
    for (int i = 0; i < 600 && stage->player()->inAir(); ++i) frames(1);
    frames(SETTLE_FRAMES);
  }
  // Ok beside a thing, then the keys given, each followed by frames; every frame is checked.
  // Ok keeps closing what opened until nothing blocks.
  void visit(const std::string& name, const std::vector<GuiAction>& keys, int framesPerKey = 40) {
    SCOPED_TRACE(name);
    press(GuiAction::Ok);
    show(2, name);
    ASSERT_TRUE(stage->messagePump().isBlocking()) << name << " opened nothing";
    for (GuiAction key : keys) {
      press(key);
      show(framesPerKey, name);
    }
    for (int i = 0; i < 40 && stage->messagePump().isBlocking(); ++i) {
      press(GuiAction::Cancel);
      show(10, name);
    }
    ASSERT_FALSE(stage->messagePump().isBlocking()) << name << " stayed open";
  }
  void startIn(const std::string& level) {
    stage.reset();
    profile->checkpointArea(level, 0.0f, 0.0f);
    stage = std::make_unique<GameStage>(&factory, profile.get(), &context, profile->checkpointArea(), nullptr);
    frames(2);
  }

  TextBounds bounds{screen};
};

TEST_F(StageTextTest, TheHudANotificationAndASign) {
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    show(2, "HUD");
    EXPECT_GT(bounds.drawn(), 0) << "the gold and the bottle's button";
  }
  use("KEYBOARD");
  stage->messagePump().sign("A sign with a long text that has to wrap over a few lines within its board");
  show(10, "sign");
}

// The HUD's key glyphs stand beside their icons, not under them: the selected item with its
// ammunition, the shield and the bottle.
TEST_F(StageTextTest, TheHudsKeyGlyphsStandClearOfTheirIcons) {
  profile->unlockSpecial();
  for (int slot = 0; slot < 5; ++slot) {
    profile->unlockSecondary(slot);
    profile->setEquipCycleFor(slot, true);
  }
  stage = std::make_unique<GameStage>(&factory, profile.get(), &context, profile->checkpointArea(), nullptr);
  frames(2);
  ASSERT_FALSE(stage->player()->currentHudItemTrack().empty()) << "an item is selected";
  const auto overlap = [](const CellBox& a, const CellBox& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > 0.01f &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > 0.01f;
  };
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    bounds.clear();
    frames(1);
    std::vector<CellBox> icons;
    for (const Draw& d : screen.of(Keys::Hud::HUD_ELEMS)) {
      const float left = d.x - 0.5f + d.viewX / 0.08f, top = d.y + 0.5f + d.viewY / 0.13333334f;
      // Along the top, between the hearts and the gold's coin.
      if (top > 6.0f && left > -8.0f && left < 7.0f) icons.push_back(CellBox{left, top - d.height, left + d.width, top});
    }
    EXPECT_EQ(icons.size(), 3u) << "the item, the shield and the bottle";
    for (const char* key : {"{input: secondary}", "{input: block}", "{input: heal}"}) {
      const std::vector<CellBox> glyphs = bounds.boxes(key);
      EXPECT_FALSE(glyphs.empty()) << key;
      for (const CellBox& glyph : glyphs)
        for (const CellBox& icon : icons)
          EXPECT_FALSE(overlap(glyph, icon)) << key << " at " << glyph.left << ".." << glyph.right << " under the icon at "
                                             << icon.left << ".." << icon.right;
    }
  }
}

TEST_F(StageTextTest, EachQuestNotificationStaysInItsWindowInEitherLanguageWithEitherGlyphSet) {
  const struct {
    const char* key;
    std::function<void()> publish;
  } notes[] = {{"notifications.new_quest", [&] { events.publish(Event::QuestUnlocked{Sample::LANTERN_QUEST}); }},
               {"notifications.quest_updated",
                [&] { events.publish(Event::ObjectiveCompleted{Sample::LANTERN_QUEST, false}); }},
               {"notifications.quest_completed",
                [&] { events.publish(Event::ObjectiveCompleted{Sample::LANTERN_QUEST, true}); }}};
  for (const char* language : {"en-us", "sv-se"}) {
    context.i18n->lang(language);
    for (const char* device : DEVICES) {
      use(device);
      for (const auto& note : notes) {
        SCOPED_TRACE(std::string(language) + " " + device + " " + note.key);
        // The message's first word picks its glyphs out of the frame.
        const std::string message = context.i18n->t(note.key);
        const std::string word = message.substr(0, message.find(' '));
        note.publish();
        bool shown = false;
        for (int i = 0; i < 60; ++i) {
          bounds.clear();
          frames(1);
          if (bounds.drawn(word) == 0) continue;
          shown = true;
          const CellBox window = lowerRightWindow();
          EXPECT_EQ(NOTIFICATION_BOTTOM, window.bottom);
          EXPECT_LE(window.top, SCREEN.top);
          for (const std::string& line : bounds.outside(window, word)) ADD_FAILURE() << "notification: " << line;
        }
        EXPECT_TRUE(shown) << "the notification was drawn";
        stage->messagePump().disposeNotification();
        frames(2);
      }
    }
  }
  context.i18n->lang("en-us");
}

TEST_F(StageTextTest, TheSignpostsNoticeStaysWholeByTheRoomsWall) {
  use("KEYBOARD");
  const Surface* signpost = thing(profile->checkpointArea(), Sample::SIGNPOST);
  ASSERT_NE(signpost, nullptr);
  // Just touching it from the wall's side, as a player walking right meets it.
  standAt(signpost, 0.1f);
  show(30, "signpost");
  EXPECT_GT(bounds.drawn("spire"), 0) << "the signpost says where the player is";
}

TEST_F(StageTextTest, TheStartRoomsReadingAndTalkingScreens) {
  for (const std::string* look : {&Sample::SIGNPOST, &Sample::LECTERN, &Sample::NOTE, &Sample::KEEPER, &Sample::SHRINE}) {
    const Surface* at = thing(profile->checkpointArea(), *look);
    ASSERT_NE(at, nullptr) << *look;
    standAt(at);
    visit(*look, {GuiAction::Ok, GuiAction::Ok, GuiAction::Ok}, 90);
  }
}

TEST_F(StageTextTest, TheMarketsHealerShopBankAndPortalStone) {
  profile->increaseGold(400);
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    startIn(Sample::MARKET_LEVEL);
    const Surface* healer = thing(Sample::MARKET_LEVEL, Sample::HEALER_FIGURE);
    const Surface* merchant = thing(Sample::MARKET_LEVEL, Sample::MERCHANT_FIGURE);
    const Surface* stone = thing(Sample::MARKET_LEVEL, Sample::PORTAL_STONE);
    ASSERT_TRUE(healer != nullptr && merchant != nullptr && stone != nullptr);
    standAt(healer);
    visit("healer", {GuiAction::Down, GuiAction::Down, GuiAction::Up});
    // Her options' words end clear of the coins beside their prices.
    press(GuiAction::Ok);
    frames(119);
    bounds.clear();
    frames(1);
    std::vector<CellBox> coins;
    for (const Draw& d : screen.of(Keys::Hud::HUD_ELEMS)) {
      const float left = d.x - 0.5f + d.viewX / 0.08f, top = d.y + 0.5f + d.viewY / 0.13333334f;
      if (top < 6.0f) coins.push_back(CellBox{left, top - d.height, left + d.width, top});
    }
    EXPECT_EQ(coins.size(), 2u) << "a coin by each price";
    for (const char* option : {"boost", "Heal"})
      for (const CellBox& glyph : bounds.boxes(option))
        for (const CellBox& coin : coins)
          EXPECT_FALSE(std::min(glyph.right, coin.right) - std::max(glyph.left, coin.left) > 0.01f &&
                       std::min(glyph.top, coin.top) - std::max(glyph.bottom, coin.bottom) > 0.01f)
              << option << " runs under the coin at " << coin.left;
    press(GuiAction::Cancel);
    for (int i = 0; i < 40 && stage->messagePump().isBlocking(); ++i) {
      press(GuiAction::Cancel);
      frames(10);
    }
    standAt(merchant);
    // The greeting, then the shop: along its goods.
    visit("shop", {GuiAction::Ok, GuiAction::Ok, GuiAction::Right, GuiAction::Right, GuiAction::Down, GuiAction::Left});
    // The greeting, down to the bank: its slider both ways.
    visit("bank", {GuiAction::Down, GuiAction::Ok, GuiAction::Right, GuiAction::Right, GuiAction::Left, GuiAction::Down});
    standAt(stone);
    visit("portal stone", {GuiAction::Down, GuiAction::Down, GuiAction::Up});
  }
}

TEST_F(StageTextTest, TheWorldMapAndTheCompletedQuests) {
  profile->unlockQuest(Sample::LANTERN_QUEST, &events);
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    stage->actionKeyPressed(InputAction::Menu);
    stage->actionKeyReleased(InputAction::Menu);
    show(SETTLE_FRAMES, "world map");
    for (GuiAction key : {GuiAction::Generic1, GuiAction::Generic2, GuiAction::Left, GuiAction::R1, GuiAction::L1}) {
      press(key);
      show(8, "world map");
    }
    press(GuiAction::Cancel);
    frames(SETTLE_FRAMES);
    // The quest log, switched to the completed quests.
    stage->actionKeyPressed(InputAction::Pause);
    stage->actionKeyReleased(InputAction::Pause);
    frames(SETTLE_FRAMES);
    press(GuiAction::R1);
    frames(SETTLE_FRAMES);
    show(2, "quest log");
    press(GuiAction::Generic2);
    show(SETTLE_FRAMES, "completed quests");
    press(GuiAction::Cancel);
    frames(SETTLE_FRAMES);
  }
}

TEST_F(StageTextTest, TheMenuPagesAndTheCharmShrine) {
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    stage->actionKeyPressed(InputAction::Pause);
    stage->actionKeyReleased(InputAction::Pause);
    frames(SETTLE_FRAMES);
    for (int page = 0; page < 6; ++page) {
      show(2, "menu page " + std::to_string(page));
      press(GuiAction::R1);
      frames(SETTLE_FRAMES);
    }
    press(GuiAction::Cancel);
    frames(SETTLE_FRAMES);
  }
  stage->messagePump().charms(stage->player());
  show(4, "charm shrine");
  press(GuiAction::Down);
  show(2, "charm shrine");
}

} // namespace
} // namespace Velkor::Tests
