/*
 * Runs a whole game stage on recording screens, sound and drawing, and checks how it starts,
 * routes input, answers events and changes rooms. The fixture holds two rooms as builders; start
 * writes them to disk and then builds the stage, so a test alters them before that call. Events
 * are handled inside publish, while frames advance and render the stage. A room change builds the
 * next room and sets a transition, frames run it, and the render that finds it finished makes the
 * next room the current one.
 */
#include "stagefixture.h"

#include "core/exceptions.h"
#include "core/poolallocator.h"
#include "physics/phys.h"
#include "gameplay/player/checkpointwarp.h"
#include "gameplay/player/player.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scripteventaggregator.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Velkor {
namespace {

using Tests::AddEdgePortal;
using Tests::FlatRoom;

const std::string A = "test/a.level";
const std::string B = "test/b.level";
// The tracks differ, so going from a to b has to stop one and start the other. A test that wants
// no stop gives b the track of a.
constexpr int TRACK_A = 3;
constexpr int TRACK_B = 4;

// An area is found by the first part of a level's path, so "town/square.level" belongs to "town".
// Rooms listed under "transitions" show no banner on entry, and an area missing here takes the
// default entry.
const char* const CONFIG_JSON = R"({
  "areas": {
    "test": {"name": "area.test", "banner": "banner.test"},
    "town": {"name": "area.town", "banner": "banner.town", "town": true},
    "wild": {"name": "area.wild", "banner": "banner.wild", "transitions": ["gate.level"]}
  },
  "config": {"default": {"name": "area.unknown", "banner": "banner.unknown",
                         "map_color": {"r": 1, "g": 2, "b": 3}, "map_highlight": {"r": 4, "g": 5, "b": 6}}}
})";

// A script message the test sends to scripts, and what they send back.
const char* const ROOM_SCRIPT = R"(
function main(args)
  scene:onMessage("load-b", function(data) scene:load("test/b.level", data.x, data.y) end)
end
function update(dt) end
)";

// A blocking dialog that closes on ok.
class Dialog : public UI::DisposableElement {
public:
  // The list belongs to the caller and has to outlive the dialog. The tests pass the list of the
  // screens, which puts the dialog's calls in one sequence with theirs.
  explicit Dialog(std::vector<std::string>* calls) : calls_(calls) {}
  void update(double) override {}
  void actionKeyPressed(GuiAction action) override {
    // The action is written as its number, so the tests look for 2 for Down, 16 for Ok and 8192
    // for Start.
    calls_->push_back("dialog gui+ " + std::to_string(static_cast<uint32_t>(action)));
    if (action == GuiAction::Ok) closed_ = true;
  }
  void actionKeyReleased(GuiAction) override {}
  // Stays true after Ok; that the dialog is finished shows in isDisposed alone.
  bool isBlocking() const override { return true; }
  bool isDisposed() const override { return closed_; }

private:
  std::vector<std::string>* calls_;
  bool closed_ = false;
};

// Asks for the input bit and not for movement, so a test can tell that an action arrived even
// while the world stands still.
bool Holds(const Player* player, InputAction action) { return player->hasInputBit(static_cast<int>(action)); }

class GameStageTest : public ::testing::Test {
protected:
  // The scripts and the configuration have to be on disk before a stage is built, since rooms and
  // areas are read from them.
  GameStageTest() {
    h.writeFile("data/config.json", CONFIG_JSON);
    h.writeFile("scripts/room.lua", ROOM_SCRIPT);
    h.addResource("TILE-B");
    SurfaceProperty door;
    door.type = 44;
    h.addResource("DOOR", 16, 32, door);
    h.writeFile("scripts/door.lua", "function main(args) end\n");

    a.data.backgroundTrack = TRACK_A;
    a.data.hasRoomScript = true;
    a.data.roomScript = "scripts/room.lua";
    // Portal P1 at the right end of a and P0 at the left end of b lead to each other. The one at
    // a's left end has neither arrival nor target and so leads nowhere.
    AddEdgePortal(a, 13, -2, "P1", "P0", B);
    AddEdgePortal(a, -13, -2, "NOWHERE", "", "");

    b.data.backgroundTrack = TRACK_B;
    AddEdgePortal(b, -13, -2, "P0", "P1", A);
    h.writeFile("scripts/door.lua", "function main(args) end\n");
    b.place("DOOR", 5, -1, 1, 2);
    // last() is the record placed most recently, so the script and the id have to be set before
    // anything else is placed in b.
    b.last().script = "scripts/door.lua";
    b.text("sourceId", "D1");
    // The checkpoint is in a: a stage started there puts the player at x -0.2, one started in b at
    // the origin.
    h.profile->checkpointArea(A, -0.2f, 0.0f);
  }

  GameStage& start(const std::string& level = A) {
    // Both rooms are written anew on each start, so changes to a and b take effect, but a level
    // file a test wrote under one of these names is overwritten. Such tests call h.start directly.
    h.write(a);
    h.write(b);
    return h.start(level);
  }

  // The stage lets the player land on the floor.
  GameStage& startStanding(const std::string& level = A) {
    GameStage& stage = start(level);
    // Forty frames are enough for the fall to the floor; without them the player would still be in
    // the air when a test makes it walk.
    h.frames(40);
    return stage;
  }

  void publishPortal(const std::string& source, const std::string& target, const std::string& from = A,
                     const std::string& to = B) {
    // Publishes what a touched portal would, so a test can begin a slide without walking there.
    // The transition is in place when this returns.
    h.events.publish(Event::EdgePortalTransition{EdgePortalData{source, target, from, to}});
  }

  Tests::StageHarness h;
  Content::LevelBuilder a = FlatRoom(A);
  Content::LevelBuilder b = FlatRoom(B, "TILE-B");
};

// Construction and teardown.

TEST_F(GameStageTest, TheGameBeginsInItsRoomWithTheScreensInPlace) {
  const Tests::LogCapture log;
  GameStage& stage = start();
  EXPECT_EQ(log.count("[info] Starting game with PROFILE_1"), 1);
  EXPECT_EQ(stage.room()->file(), A);
  EXPECT_EQ(stage.player()->currentlyIn(), A);
  EXPECT_FLOAT_EQ(stage.player()->position().x, -0.2f) << "started in its checkpoint room";
  ASSERT_EQ(h.audio.music.size(), 1u);
  EXPECT_EQ(h.audio.music[0].type, TRACK_A);
  EXPECT_EQ(h.console->player(), stage.player());
  EXPECT_EQ(h.console->messagePump(), &stage.messagePump());
  // The start itself makes this call, which is why later tests clear the list or count it in.
  EXPECT_EQ(h.screens.count("minimap available"), 1) << "the room offers the minimap";

  h.frame();
  EXPECT_EQ(h.screens.count("hud draw"), 1) << "the hub draws the HUD";
  EXPECT_EQ(h.screens.count("minimap draw"), 1);

  // Taking the stage down has to clear the console's pointers and its subscriptions, since console
  // and aggregator live on.
  h.stage.reset();
  EXPECT_EQ(h.console->player(), nullptr);
  EXPECT_EQ(h.console->messagePump(), nullptr);
  EXPECT_EQ(h.events.subscriberCount<Event::EdgePortalTransition>(), 0u);
  EXPECT_EQ(h.events.subscriberCount<Event::PlayerDied>(), 0u);

  // The checkpoint names a, so its position must not be used in b.
  start(B);
  EXPECT_EQ(h.stage->player()->position().x, 0.0f) << "away from its checkpoint room";
  EXPECT_EQ(h.stage->player()->position().y, 0.0f);
}

TEST_F(GameStageTest, AFirstRoomThatCannotBeBuiltFailsTheStageAndLeavesNothingBehind) {
  SurfaceProperty enemy;
  enemy.type = 6; // no behaviour: the room refuses to build
  h.addResource("NO-BEHAVIOUR", 16, 16, enemy);
  a.place("NO-BEHAVIOUR", 0, 0);
  // Taken before the failing starts; a room given up halfway has to bring both pools back to these
  // values.
  const uint64_t surfaces = PoolAllocator<Surface>::get().bytesUsed();
  const uint64_t bodies = PoolAllocator<PhysicalProperties>::get().bytesUsed();
  EXPECT_THROW(start(), EntityException);
  // Fails earlier than the start above: there is no file to read, so no room is begun.
  EXPECT_THROW(h.start("test/missing.level"), EngineException);
  EXPECT_EQ(PoolAllocator<Surface>::get().bytesUsed(), surfaces);
  EXPECT_EQ(PoolAllocator<PhysicalProperties>::get().bytesUsed(), bodies);
  EXPECT_EQ(h.console->player(), nullptr);
  EXPECT_EQ(h.events.subscriberCount<Event::PlayerDied>(), 0u);
  EXPECT_EQ(h.events.subscriberCount<Event::NewSceneLoaded>(), 0u);
}

// The game builds the next stage before it lets the running one go.
TEST_F(GameStageTest, TheConsoleHoldsThePlayerAndHubOfTheStageThatRuns) {
  start();
  // For a while two stages exist and the console already points to the newer one. The old stage
  // may clear the console on its way out only if the console still holds its own player and hub.
  auto next = std::make_unique<GameStage>(&h.factory, h.profile.get(), &h.context, B, h.console.get(), &h.screens);
  h.stage.reset();
  EXPECT_EQ(h.console->player(), next->player());
  EXPECT_EQ(h.console->messagePump(), &next->messagePump());

  // A stage that fails to build must not have touched the console, or the running one would lose
  // its player there.
  EXPECT_THROW(GameStage(&h.factory, h.profile.get(), &h.context, "test/missing.level", h.console.get(), &h.screens),
               EngineException);
  EXPECT_EQ(h.console->player(), next->player()) << "a stage that failed took the running one's player";
  EXPECT_EQ(h.console->messagePump(), &next->messagePump());

  next.reset();
  EXPECT_EQ(h.console->player(), nullptr);
  EXPECT_EQ(h.console->messagePump(), nullptr);
}

TEST_F(GameStageTest, WhateverTheMenuThrowsFailsTheStageAsAnEngineError) {
  // One failure is a plain library exception and one already an engine error. Both have to arrive
  // as an EngineException that names the menu and keeps the original text.
  const std::function<void()> failures[] = {
      [] { throw std::out_of_range("_Map_base::at"); },
      [] { throw EngineException("Cannot read the quest file quests.json: no such file"); },
  };
  for (const auto& failure : failures) {
    h.screens.inventoryFailure = failure;
    try {
      // The failure set above is thrown while the stage is being built, so no stage comes back and
      // nothing may stay subscribed.
      start();
      ADD_FAILURE() << "the stage was built";
    } catch (const EngineException& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("in-game menu"), std::string::npos) << what;
      EXPECT_TRUE(what.find("_Map_base::at") != std::string::npos || what.find("quests.json") != std::string::npos)
          << what;
    }
    EXPECT_EQ(h.console->player(), nullptr);
    EXPECT_EQ(h.events.subscriberCount<Event::NewSceneLoaded>(), 0u);
  }
}

// Input.

TEST_F(GameStageTest, ActionsReachTheHubAndThePlayerByTheStagesState) {
  enum State { PLAY, BLOCKING, TRANSITION, MENU_LOCKED, CUTSCENE };
  struct Case {
    State state;
    InputAction action;
    const char* page; // the page that opens, or ""
    bool toggles;     // the minimap is toggled
    bool player;      // the player holds the action
  };
  // Read by state: in play a menu action opens its page and reaches the player as well. A blocking
  // dialog keeps actions from the player, but the minimap still toggles. During a slide, a menu
  // lock or a cutscene the pages stay shut while the player goes on receiving the action.
  const Case cases[] = {
      {PLAY, InputAction::Pause, "inventory show", false, true},
      {PLAY, InputAction::Menu, "bigmap show", false, true},
      {PLAY, InputAction::Minimap, "", true, true},
      {BLOCKING, InputAction::Pause, "", false, false},
      {BLOCKING, InputAction::Right, "", false, false},
      {BLOCKING, InputAction::Minimap, "", true, false},
      {TRANSITION, InputAction::Pause, "", false, true},
      {TRANSITION, InputAction::Menu, "", false, true},
      {TRANSITION, InputAction::Minimap, "", true, true},
      {MENU_LOCKED, InputAction::Pause, "", false, true},
      {MENU_LOCKED, InputAction::Menu, "", false, true},
      {CUTSCENE, InputAction::Pause, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " action " << static_cast<int>(c.action));
    GameStage& stage = start();
    switch (c.state) {
    case PLAY: break;
    case BLOCKING: stage.messagePump().elements.push(std::make_unique<Dialog>(&h.screens.calls)); break;
    case TRANSITION: publishPortal("P1", "P0"); break;
    case MENU_LOCKED: h.events.publish(Event::LockMenu{}); break;
    case CUTSCENE: h.events.publish(Event::StartCutscene{}); break;
    }
    // Cleared after the state is set up, so the calls made by the start and the setup are not
    // counted.
    h.screens.calls.clear();
    stage.actionKeyPressed(c.action);
    // Counts both pages together, so opening the wrong page fails as well as opening none.
    const auto shown = h.screens.starting("inventory show").size() + h.screens.starting("bigmap show").size();
    EXPECT_EQ(shown, *c.page == '\0' ? 0u : 1u);
    if (*c.page != '\0') {
      EXPECT_EQ(h.screens.count(c.page), 1);
    }
    EXPECT_EQ(h.screens.count("minimap toggle"), c.toggles ? 1 : 0);
    EXPECT_EQ(Holds(stage.player(), c.action), c.player);
    // The screens outlive the stage; a page left open would count as open in the next case.
    h.screens.inventoryPage.shown = h.screens.bigMapPage.shown = false;
  }
}

TEST_F(GameStageTest, AKeyHeldThroughADialogHasToBePressedAgain) {
  GameStage& stage = startStanding();
  stage.actionKeyPressed(InputAction::Right);
  stage.messagePump().elements.push(std::make_unique<Dialog>(&h.screens.calls));
  // Compared exactly below: behind the dialog not even a small step is allowed.
  const float x = stage.player()->position().x;
  h.frames(10);
  EXPECT_EQ(stage.player()->position().x, x) << "the world stands still behind a dialog";
  stage.actionKeyReleased(InputAction::Right); // goes to the hub
  // The release went to the hub, so the player's bit is still set although the key is up. Without
  // the clearing that follows, the player would walk on after the dialog.
  EXPECT_TRUE(Holds(stage.player(), InputAction::Right));
  stage.guiActionKeyRepeated(GuiAction::Down);
  stage.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(h.screens.starting("dialog gui+").size(), 2u) << "repeats reach the dialog as presses";
  // Ok has closed the dialog; this frame removes it and lets go of the keys the player still
  // holds.
  h.frame();
  EXPECT_FALSE(Holds(stage.player(), InputAction::Right));
}

TEST_F(GameStageTest, MenuActionsGoToTheCutsceneTheDialogOrTheScripts) {
  GameStage& stage = start();
  Tests::ScriptMessageLog& messages = h.messages;
  // With neither cutscene nor dialog the press goes to the scripts. Two presses of Ok make two
  // messages, while Cancel and the repeat add none.
  stage.guiActionKeyPressed(GuiAction::Ok);
  stage.guiActionKeyPressed(GuiAction::Ok);
  stage.guiActionKeyPressed(GuiAction::Cancel);
  stage.guiActionKeyRepeated(GuiAction::Ok);
  EXPECT_EQ(messages.count("OnGuiOk"), 2);

  stage.messagePump().elements.push(std::make_unique<Dialog>(&h.screens.calls));
  // A blocking dialog comes before the scripts, so the count of messages stays at 2.
  stage.guiActionKeyPressed(GuiAction::Down);
  EXPECT_EQ(messages.count("OnGuiOk"), 2);
  EXPECT_EQ(h.screens.count("dialog gui+ 2"), 1);

  // From here the cutscene comes first, ahead of the dialog that is still in the hub.
  h.events.publish(Event::StartCutscene{});
  stage.guiActionKeyPressed(GuiAction::Ok);
  stage.guiActionKeyReleased(GuiAction::Ok);
  stage.guiActionKeyRepeated(GuiAction::Ok); // the dialog still blocks, under the cutscene
  stage.guiActionKeyRepeated(GuiAction::Start);
  EXPECT_EQ(h.screens.count("cutscene gui+ 16"), 1) << "the cutscene takes no repeats";
  EXPECT_EQ(h.screens.count("cutscene gui- 16"), 1);
  EXPECT_EQ(h.screens.count("cutscene gui+ 8192"), 0);
  EXPECT_EQ(h.screens.count("dialog gui+ 16"), 0) << "nor does the dialog hidden behind it";
  EXPECT_EQ(h.screens.count("dialog gui+ 8192"), 0);

  // Raw keys and buttons take another way than actions: they reach the inventory page even with a
  // cutscene and a dialog up.
  stage.onKeyPressed(KeyInput(65));
  stage.onButtonPressed(JoyStart);
  EXPECT_EQ(h.screens.count("inventory key 65"), 1);
  EXPECT_EQ(h.screens.count("inventory button 7"), 1);
}

TEST_F(GameStageTest, WithoutScreensTheStageSkipsThem) {
  // The factory then hands out no screens, so each use of one in the stage has to cope with its
  // absence. The empty list of calls at the end shows that none was reached.
  h.screens.enabled = false;
  GameStage& stage = startStanding();
  for (InputAction action : {InputAction::Pause, InputAction::Menu, InputAction::Minimap})
    stage.actionKeyPressed(action);
  stage.onKeyPressed(KeyInput(65));
  h.events.publish(Event::StartCutscene{});
  h.events.publish(Event::HideHud{});
  h.events.publish(Event::ShowInventoryItem{1, 2});
  h.events.publish(Event::WarpToCheckpoint{});
  h.events.publish(Event::StartBossFight{});
  h.events.publish(Event::EndBossFight{});
  h.frames(2);
  EXPECT_FALSE(stage.messagePump().isBlocking());
  // A cutscene that could not be made must not leave the stage waiting for its end.
  EXPECT_FALSE(stage.inCutscene());
  EXPECT_TRUE(Holds(stage.player(), InputAction::Pause)) << "the player still gets the pause action";
  EXPECT_TRUE(h.screens.calls.empty());
}

// Handlers.

TEST_F(GameStageTest, HandlersReachTheirServices) {
  struct Case {
    const char* name;
    std::function<void(EventAggregator&)> publish;
    std::vector<std::string> calls;
  };
  // The whole list is compared, in order: an inventory item is selected before its page is shown,
  // and a virtual jump makes no call to the screens.
  const Case cases[] = {
      {"hide hud", [](EventAggregator& e) { e.publish(Event::HideHud{}); }, {"hud hide"}},
      {"show hud", [](EventAggregator& e) { e.publish(Event::ShowHud{}); }, {"hud show"}},
      {"boss fight", [](EventAggregator& e) { e.publish(Event::StartBossFight{}); }, {"minimap unavailable"}},
      {"boss fight over", [](EventAggregator& e) { e.publish(Event::EndBossFight{}); }, {"minimap available"}},
      {"close menu", [](EventAggregator& e) { e.publish(Event::CloseMenu{}); }, {"inventory hide"}},
      {"warp", [](EventAggregator& e) { e.publish(Event::WarpToCheckpoint{}); }, {"inventory hide"}},
      {"inventory item",
       [](EventAggregator& e) { e.publish(Event::ShowInventoryItem{2, 3}); },
       {"inventory select 2 3", "inventory show"}},
      {"virtual pause",
       [](EventAggregator& e) { e.publish(Event::VirtualKeyEvent{InputAction::Pause}); },
       {"inventory show"}},
      {"virtual jump", [](EventAggregator& e) { e.publish(Event::VirtualKeyEvent{InputAction::Jump}); }, {}},
      {"force pause", [](EventAggregator& e) { e.publish(Event::ForcePauseGame{}); }, {"inventory show"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameStage& stage = start();
    // Removes the call that makes the minimap available, which belongs to the start.
    h.screens.calls.clear();
    c.publish(h.events);
    EXPECT_EQ(h.screens.calls, c.calls);
    h.screens.inventoryPage.shown = false;
    (void)stage;
  }

  GameStage& stage = start();
  // The warp is started first because the boss fight has to have something to stop.
  h.events.publish(Event::WarpToCheckpoint{});
  EXPECT_TRUE(stage.player()->warp().running());
  h.events.publish(Event::StartBossFight{});
  EXPECT_FALSE(stage.player()->warp().running()) << "a boss fight stops the warp";
  stage.messagePump().pushBossMeter("boss", 10);
  h.events.publish(Event::EndBossFight{});
  EXPECT_FALSE(stage.messagePump().hasBossMeter("boss"));
  h.events.publish(Event::EndBossFight{}); // without a fight: meters and minimap all the same
  // One from the start and one from each of the two ends of a boss fight.
  EXPECT_EQ(h.screens.count("minimap available"), 3);

  stage.actionKeyPressed(InputAction::Right);
  // Clears the bit without a release of the key, as a script may ask for while the key is down.
  h.events.publish(Event::ReleaseInputKeys{});
  EXPECT_FALSE(Holds(stage.player(), InputAction::Right));

  h.events.publish(Event::LockMenu{});
  EXPECT_TRUE(stage.menuLocked());
  EXPECT_FALSE(stage.canAccessMenu());
  h.events.publish(Event::UnlockMenu{});
  EXPECT_TRUE(stage.canAccessMenu());
}

TEST_F(GameStageTest, ForcedPausesAndInventoryItemsOpenThePageOnlyWhenMenusAreFree) {
  // The four states after NONE each keep the page shut for another reason, so each is tried alone
  // on a new stage.
  enum Block { NONE, DIALOG, LOCKED_MENU, LOCKED_PLAYER, TRANSITION };
  for (Block block : {NONE, DIALOG, LOCKED_MENU, LOCKED_PLAYER, TRANSITION}) {
    SCOPED_TRACE(block);
    GameStage& stage = start();
    // Held before the pause, so that the release done by a successful forced pause can be seen.
    stage.actionKeyPressed(InputAction::Right);
    switch (block) {
    case NONE: break;
    case DIALOG: stage.messagePump().elements.push(std::make_unique<Dialog>(&h.screens.calls)); break;
    case LOCKED_MENU: h.events.publish(Event::LockMenu{}); break;
    case LOCKED_PLAYER: stage.player()->lock(); break;
    case TRANSITION: publishPortal("P1", "P0"); break;
    }
    h.screens.calls.clear();
    h.events.publish(Event::ForcePauseGame{});
    EXPECT_EQ(h.screens.count("inventory show"), block == NONE ? 1 : 0);
    EXPECT_FALSE(Holds(stage.player(), InputAction::Pause)) << "the player never sees a forced pause";
    if (block == NONE) {
      EXPECT_FALSE(Holds(stage.player(), InputAction::Right)) << "held keys are let go";
    }
    // The second half is about the other three: with NONE the page is open already, and a dialog
    // would keep the action from the player.
    if (block == DIALOG || block == NONE) continue;

    // A script's inventory item: the selection happens, the page opens only if free.
    h.events.publish(Event::ShowInventoryItem{1, 4});
    EXPECT_EQ(h.screens.count("inventory select 1 4"), 1);
    EXPECT_EQ(h.screens.count("inventory show"), 0);
    // The item goes on as an ordinary pause action, which the player receives even if the page
    // stays shut. A locked player takes no action.
    if (block != LOCKED_PLAYER) {
      EXPECT_TRUE(Holds(stage.player(), InputAction::Pause));
    }
  }
}

TEST_F(GameStageTest, ACutsceneStopsTheWorldButNotTheAutosaveClock) {
  GameStage& stage = startStanding();
  stage.actionKeyPressed(InputAction::Right);
  h.events.publish(Event::StartCutscene{});
  ASSERT_TRUE(stage.inCutscene());
  h.profile->setNumber("cutscene-test", 1.0, false);
  // Checked first, because a profile that was clean from the start would pass the autosave check
  // below without a save.
  ASSERT_TRUE(h.profile->dirty());
  stage.messagePump().elements.push(std::make_unique<Dialog>(&h.screens.calls));
  const float x = stage.player()->position().x;
  h.screens.calls.clear();
  h.draws.clear();
  // Eight seconds and one more frame, long enough for the autosave to come due. The world must not
  // have moved or drawn in that time, even with a key held and a dialog waiting.
  h.frames(8 * 60 + 1);
  EXPECT_EQ(stage.player()->position().x, x);
  EXPECT_TRUE(h.draws.draws.empty()) << "neither room nor player nor hub is drawn";
  EXPECT_EQ(h.screens.count("hud draw"), 0);
  EXPECT_EQ(h.screens.starting("cutscene").size(), 8u * 60 + 1) << "the cutscene draws itself every frame";
  EXPECT_FALSE(h.profile->dirty()) << "the autosave ran";

  // A second cutscene ends the first at once; the end of the second is left at the next advance.
  h.events.publish(Event::StartCutscene{});
  // The first cutscene is replaced at once but destroyed later, so a cutscene that starts another
  // is not removed while its own call is running.
  EXPECT_EQ(h.screens.cutscenesAlive, 2) << "the first goes when the stage's call returns";
  h.frame();
  EXPECT_EQ(h.screens.cutscenesAlive, 1);
  h.screens.finishCutscene();
  EXPECT_TRUE(stage.inCutscene());
  // Advance alone, without a render, is enough to notice the end and drop the cutscene.
  stage.advance(1.0 / 60);
  EXPECT_FALSE(stage.inCutscene());
  EXPECT_EQ(h.screens.cutscenesAlive, 0);
}

TEST_F(GameStageTest, QuestNewsQueueNotificationsShownInTurn) {
  const Tests::LogCapture log;
  GameStage& stage = start();
  h.events.publish(Event::QuestUnlocked{"Q1"});
  h.events.publish(Event::ObjectiveCompleted{"Q1", false});
  // The flag tells a finished quest from a finished objective; it makes the difference between the
  // sounds 1024 and 21 below.
  h.events.publish(Event::ObjectiveCompleted{"Q2", true});
  EXPECT_EQ(log.count("[info] New quest: Q1"), 1);
  EXPECT_EQ(log.count("[info] Quest update: Q2"), 1);
  EXPECT_EQ(stage.messagePump().notifications.size(), 3u);
  EXPECT_FALSE(stage.messagePump().isBlocking());

  // Keeps just the three notification sounds, in the order played, so other effects in the room do
  // not disturb the comparison.
  const auto sounds = [this] {
    std::vector<int> played;
    for (const auto& effect : h.audio.effects)
      if (effect.type == 1025 || effect.type == 21 || effect.type == 1024) played.push_back(effect.type);
    return played;
  };
  h.frame();
  EXPECT_EQ(sounds(), std::vector<int>({1025}));
  // Well over three seconds: the first notification has gone and the second has sounded, while the
  // third is still queued.
  h.frames(3 * 60 + 40);
  EXPECT_EQ(sounds(), std::vector<int>({1025, 21}));
  // A page opened meanwhile holds the rest back.
  stage.actionKeyPressed(InputAction::Pause);
  h.frames(4 * 60);
  EXPECT_EQ(sounds(), std::vector<int>({1025, 21}));
  h.screens.inventoryPage.hide();
  // Once the page is hidden the queue goes on from where it stopped, and the third sound follows.
  h.frames(4 * 60);
  EXPECT_EQ(sounds(), std::vector<int>({1025, 21, 1024}));
}

TEST_F(GameStageTest, ToggledOutlinesReachRoomsThatScriptsLoad) {
  GameStage& stage = start();
  h.events.publish(Event::ToggleOutlines{});
  EXPECT_TRUE(stage.outlineRendering());
  // Two more toggles cancel out, so the outlines are on again before the next room is loaded.
  h.events.publish(Event::ToggleOutlines{});
  h.events.publish(Event::ToggleOutlines{});
  EXPECT_TRUE(stage.outlineRendering());
  // Built with the outlines already on; the setting belongs to the stage and has to be passed to
  // rooms made later.
  h.events.publish(Event::NewSceneLoaded{B, 0.0f, 0.0f});
  ASSERT_NE(stage.nextRoom(), nullptr);
  h.frame();
  EXPECT_EQ(stage.room()->file(), B);
  // The outlines show as solid boxes drawn over the room's surfaces.
  h.draws.clear();
  h.frame();
  EXPECT_GT(h.draws.draws.size(), 0u);
}

// Room changes.

int Drawn(const Tests::RecordingDrawTarget& draws, const std::string& resource) {
  int n = 0;
  // Compares the full name, so "TILE" does not count the tiles of b, which are "TILE-B".
  for (const auto& draw : draws.draws) n += draw.surface->resourceName == resource;
  return n;
}

TEST_F(GameStageTest, WalkingIntoAnEdgePortalSlidesIntoTheNextRoom) {
  GameStage& stage = startStanding();
  const Tests::LogCapture log;
  EXPECT_FALSE(stage.player()->inAir());
  // Forgets the music of the start, so that the stop caused by the portal is the first entry.
  h.audio.clear();
  stage.actionKeyPressed(InputAction::Right);
  ASSERT_TRUE(h.until([&] { return stage.transition() != nullptr; }, 300)) << "the portal was never reached";
  // Kept to show later that the room built here is the very one that becomes current.
  PlayableArea* entering = stage.nextRoom();
  ASSERT_NE(entering, nullptr);
  EXPECT_EQ(entering->file(), B);
  EXPECT_TRUE(dynamic_cast<SlideAreaTransition*>(stage.transition()) != nullptr);
  EXPECT_TRUE(h.profile->mapPortalUsed(B, "P0")) << "the visit is recorded with the arrival portal";
  ASSERT_EQ(h.audio.music.size(), 1u);
  EXPECT_EQ(h.audio.music[0].type, -1) << "a different track: the old music stops";

  // The swap comes in the first render in which the transition has finished, and draws b.
  while (!stage.transition()->finished()) {
    // Until the end of the slide a stays the current room and b the next one. Advance and render
    // are called separately because the step between them, finished but not yet swapped, is what
    // the checks after the loop need.
    EXPECT_EQ(stage.room()->file(), A);
    EXPECT_EQ(stage.nextRoom(), entering);
    h.draws.clear();
    stage.advance(1.0 / 60);
    if (stage.transition()->finished()) break;
    stage.render();
    ASSERT_LT(h.audio.music.size(), 2u) << "b's music waits for the swap";
  }
  EXPECT_EQ(log.count("[trace] Entered area [" + B + "]"), 1) << "b is built as the slide starts";
  EXPECT_EQ(log.count("Arrived in area"), 0) << "the log tells when the slide is over, not before";
  // Cleared so that the list holds the draws of the swapping render alone.
  h.draws.clear();
  stage.render();
  EXPECT_EQ(log.count("[trace] Arrived in area [" + B + "]"), 1);
  EXPECT_EQ(stage.transition(), nullptr);
  EXPECT_EQ(stage.room(), entering);
  EXPECT_EQ(stage.nextRoom(), nullptr);
  EXPECT_GT(Drawn(h.draws, "TILE-B"), 0);
  EXPECT_EQ(Drawn(h.draws, "TILE"), 0) << "the room left is gone before the new one draws";
  // First the stop of the old track, then the track of b, which starts with the swap.
  ASSERT_EQ(h.audio.music.size(), 2u);
  EXPECT_EQ(h.audio.music[1].type, TRACK_B);
  EXPECT_EQ(stage.player()->currentlyIn(), B);

  // Standing at the arrival starts nothing; the player walks on in b.
  stage.actionKeyReleased(InputAction::Right);
  // The arrival portal leads back to a; a second of standing near it shows that the player is not
  // sent back at once.
  h.frames(60);
  EXPECT_EQ(stage.transition(), nullptr);
  EXPECT_EQ(stage.room()->file(), B);
  EXPECT_FALSE(stage.player()->inAir());
  stage.actionKeyPressed(InputAction::Right);
  const float x = stage.player()->position().x;
  h.frames(20);
  EXPECT_GT(stage.player()->position().x, x + 0.1f);
}

// The slide puts the player down two widths in from the edge it comes in by; a wall standing
// there, as near the edge as the player is wide, holds the player on that edge's side of it
// whether it walks on or not.
TEST_F(GameStageTest, ASlideIntoAWallAtTheArrivalLeavesThePlayerOnTheSideItCameFrom) {
  struct Case {
    const char* name;
    bool west;  // walking west, into a's east end
    bool held;
  };
  const Case cases[] = {{"west, walking on", true, true},
                        {"west, let go", true, false},
                        {"east, walking on", false, true},
                        {"east, let go", false, false}};
  // Two cells high on the floor, a cell in from the room's edge: 0.92 to 1.0 in a (its east
  // edge at 1.08), -0.84 to -0.76 in b (its west edge at -0.92).
  const float wallX = 11.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy of the room being entered, with the wall added; b is mirrored, so the wall stands at
    // -11 there.
    Content::LevelBuilder into = c.west ? a : b;
    into.place(c.west ? "TILE" : "TILE-B", c.west ? wallX : -wallX, -1.5f, 1.0f, 2.0f);
    h.write(c.west ? b : a);
    h.write(into);
    // The walk begins at the checkpoint, so it has to lie in the room the player leaves.
    h.profile->checkpointArea(c.west ? B : A, -0.2f, 0.0f);
    // Not the fixture's start, which would write a and b again and remove the wall.
    GameStage& stage = h.start(c.west ? B : A);
    h.frames(40);
    const InputAction walk = c.west ? InputAction::Left : InputAction::Right;
    stage.actionKeyPressed(walk);
    ASSERT_TRUE(h.until([&] { return stage.transition() != nullptr; }, 300)) << "the portal was never reached";
    // Let go only after the slide has begun, since the walk is what brings the player to the
    // portal.
    if (!c.held) stage.actionKeyReleased(walk);
    ASSERT_TRUE(h.until([&] { return stage.transition() == nullptr; }, 300)) << "the slide never ended";
    ASSERT_EQ(stage.room()->file(), c.west ? A : B);
    h.frames(60);
    stage.actionKeyReleased(walk);
    const BoundingBox box = stage.player()->getProperty()->bb;
    if (c.west) {
      // The wall in a ends at 1.0, so the player's left side must not be below it. With the key
      // held it must also touch, within a thousandth.
      EXPECT_GE(box.x, 1.0f - 1e-4f) << "east of the wall";
      if (c.held) {
        EXPECT_LE(box.x, 1.0f + 1e-3f) << "and walking against it";
      }
    } else {
      // In b the wall begins at -0.84 and the player's right side must not pass it.
      EXPECT_LE(box.x + box.width, -0.84f + 1e-4f) << "west of the wall";
      if (c.held) {
        EXPECT_GE(box.x + box.width, -0.84f - 1e-3f) << "and walking against it";
      }
    }
  }
}

TEST_F(GameStageTest, MusicStopsOnlyWhenTheTracksDiffer) {
  for (int track : {TRACK_A, TRACK_B}) {
    SCOPED_TRACE(track);
    // Set before start, which writes b to disk with this track.
    b.data.backgroundTrack = track;
    GameStage& stage = start();
    h.audio.clear();
    publishPortal("P1", "P0");
    ASSERT_NE(stage.transition(), nullptr);
    // With equal tracks nothing is stopped; with different ones the stop is the single entry so
    // far.
    EXPECT_EQ(h.audio.music.size(), track == TRACK_A ? 0u : 1u);
    ASSERT_TRUE(h.until([&] { return stage.transition() == nullptr; }));
    ASSERT_FALSE(h.audio.music.empty());
    EXPECT_EQ(h.audio.music.back().type, track) << "the room entered plays its track from the swap on";
  }
}

TEST_F(GameStageTest, ADoorClosesACurtainAndRecordsBothSides) {
  GameStage& stage = startStanding();
  const GenericPortalData door{"D0", "D1", A, B};
  h.events.publish(Event::DoorPortalTransition{door});
  ASSERT_NE(stage.transition(), nullptr);
  EXPECT_NE(dynamic_cast<CurtainTransition*>(stage.transition()), nullptr);
  // Both ends are recorded as soon as the change begins, before the curtain has closed.
  EXPECT_TRUE(h.profile->doorOpened(A, "D0"));
  EXPECT_TRUE(h.profile->doorOpened(B, "D1"));
  EXPECT_TRUE(h.profile->roomVisited(B));
  EXPECT_EQ(stage.nextRoom()->bannerName(), "") << "a door inside one area shows no banner";

  // A door touched during the change is still recorded, but starts nothing.
  AreaTransition* curtain = stage.transition();
  // Recording and starting are separate: the door goes into the profile, but the running curtain
  // is left alone.
  h.events.publish(Event::DoorPortalTransition{GenericPortalData{"D2", "D1", A, B}});
  EXPECT_TRUE(h.profile->doorOpened(A, "D2"));
  EXPECT_EQ(stage.transition(), curtain);

  ASSERT_TRUE(h.until([&] { return stage.transition() == nullptr; }));
  EXPECT_EQ(stage.room()->file(), B);
  // The player stands on the bottom of the arrival door.
  const Surface* arrival = stage.room()->genericPortalById("D1");
  const BoundingBox body = stage.player()->getBoundingBox();
  // A body's y is its top edge, so y less height is its bottom. The two bottoms have to meet for
  // the player to stand in the door and not above it.
  EXPECT_NEAR(body.y - body.height, arrival->body->bb.y - arrival->body->bb.height, 0.01f);
  EXPECT_EQ(h.messages.count("DoorPortalOpenState"), 1);
}

TEST_F(GameStageTest, ARoomScriptsSceneLoadPlacesThePlayerAtOnce) {
  GameStage& stage = startStanding();
  h.audio.clear();
  const std::unique_ptr<Scripting::LuaMember> cell(Scripting::CreateLuaTable(
      {{"x", Scripting::CreateLuaNumber(4.0)}, {"y", Scripting::CreateLuaNumber(1.0)}}));
  // The message carries the cell as a table; the room's script passes its x and y on to
  // scene:load.
  Scripting::DispatchSoftEvent("load-b", cell.get(), &h.events);
  h.frame(); // the room script hears it in the room's advance; the swap follows in the same frame's render
  EXPECT_EQ(stage.transition(), nullptr);
  EXPECT_EQ(stage.room()->file(), B);
  // Scripts give positions in grid cells and the player has screen coordinates, so the cell is
  // converted before comparing.
  const auto at = GridCoordSystem::TranslateGridToNdc({4.0f, 1.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(stage.player()->position().x, at.x, 0.02f);
  EXPECT_NEAR(stage.player()->position().y, at.y, 0.05f);
  // Its music starts with the room; the old one is not stopped first.
  ASSERT_FALSE(h.audio.music.empty());
  EXPECT_EQ(h.audio.music.front().type, TRACK_B);
}

TEST_F(GameStageTest, ASceneLoadPlacesThePlayerAtItsCellWhicheverScriptAsksEvenPastTheEdgeOfTheRoomLeft) {
  // The cell lies beyond room a's right edge: only the wide room c reaches it.
  constexpr float GX = 30.0f, GY = 1.0f;
  const std::string wide = "test/wide.level";
  Content::LevelBuilder c(wide);
  // Floor up to column 44, so there is ground below the target cell 30; a ends long before it.
  for (int gx = -14; gx <= 44; ++gx) c.place("TILE", static_cast<float>(gx), -3.0f);
  c.setBounds(-12.0f, 42.0f, -7.0f, 7.0f);
  h.write(c);
  // The numbers are written into the script as text, 30 as "30.000000", which Lua reads as the
  // same number.
  const std::string load = "scene:load('" + wide + "', " + std::to_string(GX) + ", " + std::to_string(GY) + ")";
  SurfaceProperty probe;
  probe.type = 38;
  h.addResource("PROBE", 16, 16, probe);
  struct Case {
    const char* asker;
    const char* file; // the script written with the load in its update
  };
  const Case cases[] = {
      {"the room's script", "scripts/room.lua"},
      {"the player's script", "scripts/special/player.lua"},
      {"an object's script", "scripts/loader.lua"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.asker);
    // All three scripts are put back for each case, so that just one of them asks for the load.
    h.writeFile("scripts/room.lua", ROOM_SCRIPT);
    h.writeFile("scripts/special/player.lua", Tests::FIXTURE_PLAYER_SCRIPT);
    h.writeFile("scripts/loader.lua", "function main(args) end\nfunction update(dt) end\n");
    // Asked once, a few frames in, when a frame runs as in play.
    h.writeFile(each.file, std::string(each.file == std::string("scripts/special/player.lua")
                                           ? Tests::FIXTURE_PLAYER_SCRIPT
                                           : "function main(args) end\n") +
                               "local frames = 0\nlocal update0 = update or function() end\n"
                               "function update(dt)\n  update0(dt)\n  frames = frames + 1\n"
                               "  if frames == 5 then " +
                               load + " end\nend\n");
    // No edge portal lets the player out of this one.
    Content::LevelBuilder from = FlatRoom(A);
    // Room a is built anew here instead of taken from the fixture, whose portals could carry the
    // player off before the script asks.
    from.data.hasRoomScript = true;
    from.data.roomScript = "scripts/room.lua";
    from.place("PROBE", 0, 2).script = "scripts/loader.lua";
    // Written here and started with h.start, because the fixture's start would put its own a in
    // this place.
    h.write(from);
    GameStage& stage = h.start(A);
    // Waits for both: the wide room being current and its transition gone. The frame counter in
    // the script passes 5 once, so the load is not asked for again.
    ASSERT_TRUE(h.until([&] { return stage.room()->file() == wide && stage.transition() == nullptr; }, 60));
    const auto at = GridCoordSystem::TranslateGridToNdc({GX, GY, 0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(stage.player()->position().x, at.x, 0.02f);
    EXPECT_NEAR(stage.player()->position().y, at.y, 0.05f);
  }
}

TEST_F(GameStageTest, ASceneLoadReplacesARunningSlide) {
  GameStage& stage = start();
  publishPortal("P1", "P0");
  // A few frames in, the slide is running and its room has been drawn.
  h.frames(5);
  PlayableArea* sliding = stage.nextRoom();
  ASSERT_NE(sliding, nullptr);
  Content::LevelBuilder c = FlatRoom("test/c.level");
  h.write(c);
  // From inside the render of the slide's rooms, as an object script would.
  h.events.publish(Event::NewSceneLoaded{"test/c.level", 0.0f, 0.0f});
  // The half-entered room is given up for the new one, and the slide is replaced by a transition
  // that ends at once.
  EXPECT_NE(stage.nextRoom(), sliding);
  EXPECT_NE(dynamic_cast<DummyTransition*>(stage.transition()), nullptr);
  h.frame();
  EXPECT_EQ(stage.room()->file(), "test/c.level");
  EXPECT_EQ(stage.player()->currentlyIn(), "test/c.level");
  // Each living room has one subscription to this event, so a count of 1 means that neither a nor
  // the slide's b is left.
  EXPECT_EQ(h.events.subscriberCount<Event::PlayerDied>(), 1u) << "the slide's room is gone";
  h.frames(30);
  EXPECT_FALSE(stage.player()->inAir());
}

TEST_F(GameStageTest, ASceneLoadFromAnObjectTheCurtainIsDrawingWaitsForTheFrameToEnd) {
  SurfaceProperty probe;
  probe.type = 38;
  h.addResource("PROBE", 16, 16, probe);
  // Updated only in the curtain's drawing of b, where it loads c: the room and the transition
  // running it are replaced while both are still at work.
  h.writeFile("scripts/loader.lua", R"(
    local done = false
    function main(args) end
    function update(dt)
      if done then return end
      done = true
      scene:load("test/c.level", 1, 0)
    end
  )");
  // Placed before the stage starts, since that is when b is written.
  b.place("PROBE", 0, 2).script = "scripts/loader.lua";
  Content::LevelBuilder c = FlatRoom("test/c.level");
  h.write(c);
  GameStage& stage = startStanding();
  h.events.publish(Event::DoorPortalTransition{GenericPortalData{"D0", "D1", A, B}});
  ASSERT_NE(dynamic_cast<CurtainTransition*>(stage.transition()), nullptr);
  // The dummy transition is the sign that b's script has run and its load has taken the place of
  // the curtain.
  ASSERT_TRUE(h.until([&] { return dynamic_cast<DummyTransition*>(stage.transition()) != nullptr; }, 120));
  EXPECT_EQ(stage.nextRoom()->file(), "test/c.level");
  // The two left are a, which is still current, and c, which is waiting to be entered.
  EXPECT_EQ(h.events.subscriberCount<Event::PlayerDied>(), 2u) << "b went when the frame ended";
  h.frame();
  EXPECT_EQ(stage.room()->file(), "test/c.level");
  EXPECT_EQ(stage.player()->currentlyIn(), "test/c.level");
  // Time to land: c must have taken the player into its physics for the floor to hold it.
  h.frames(30);
  EXPECT_FALSE(stage.player()->inAir());
}

TEST_F(GameStageTest, BannersFollowTheAreas) {
  struct Case {
    std::string from, to;
    const char* banner; // "" for none
  };
  const Case cases[] = {
      {A, "test/next.level", ""},                  // the same area
      {A, "town/square.level", "area.town"},       // into another area
      {A, "wild/gate.level", ""},                  // into a transition room
      {"wild/gate.level", "wild/wood.level", "area.wild"}, // out of one, inside its area
      {A, "nowhere/room.level", "area.unknown"},   // an unknown area is the default one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " to " + c.to);
    Content::LevelBuilder from = FlatRoom(c.from);
    // Both rooms need their portal, the one to leave by and the one to arrive at, or the change
    // would be refused.
    AddEdgePortal(from, 13, -2, "OUT", "IN", c.to);
    Content::LevelBuilder to = FlatRoom(c.to);
    AddEdgePortal(to, -13, -2, "IN", "OUT", c.from);
    h.write(from);
    h.write(to);
    GameStage& stage = h.start(c.from);
    publishPortal("OUT", "IN", c.from, c.to);
    // The banner is decided when the next room is made, so it can be read before the slide moves.
    ASSERT_NE(stage.nextRoom(), nullptr);
    EXPECT_EQ(stage.nextRoom()->bannerName(), c.banner);
  }
  // Doors show it exactly when the areas differ; scripts ask for the live room's own.
  Content::LevelBuilder town = FlatRoom("town/hall.level");
  town.place("DOOR", 0, -1, 1, 2);
  town.last().script = "scripts/door.lua";
  town.text("sourceId", "H");
  h.write(town);
  GameStage& stage = start();
  h.events.publish(Event::DoorPortalTransition{GenericPortalData{"D0", "H", A, "town/hall.level"}});
  ASSERT_NE(stage.nextRoom(), nullptr);
  EXPECT_EQ(stage.nextRoom()->bannerName(), "area.town");
  // Asked for while the door's transition runs: the banner goes to the room still current, not to
  // the one being entered.
  h.events.publish(Event::ShowNameBanner{});
  EXPECT_EQ(stage.room()->bannerName(), "area.test");
}

TEST_F(GameStageTest, DisabledPortalsStopEdgePortalsAndDoorsButNotSceneLoads) {
  GameStage& stage = start();
  const std::unique_ptr<Scripting::LuaMember> off(
      Scripting::CreateLuaTable({{"portals", Scripting::CreateLuaBoolean(false)}}));
  // Must come before the events, because the setting is looked up when a portal event arrives.
  stage.player()->configure(off.get());
  publishPortal("P1", "P0");
  h.events.publish(Event::DoorPortalTransition{GenericPortalData{"D0", "D1", A, B}});
  EXPECT_EQ(stage.transition(), nullptr);
  EXPECT_FALSE(h.profile->doorOpened(A, "D0")) << "not even recorded";
  EXPECT_FALSE(h.profile->roomVisited(B));
  // A scene load is a script's decision and not a touch, so the switch for portals does not hold
  // it back.
  h.events.publish(Event::NewSceneLoaded{B, 0.0f, 0.0f});
  EXPECT_NE(stage.transition(), nullptr);
}

TEST_F(GameStageTest, ARoomChangeThatCannotBeBuiltLeavesPlayInTheCurrentRoom) {
  h.writeFile("data/bin/damaged", "");
  struct Case {
    const char* name;
    std::function<void(Content::LevelBuilder&)> spoil; // on room b
    std::function<void(EventAggregator&)> publish;
    const char* logged;
  };
  const auto portal = [](EventAggregator& e) {
    e.publish(Event::EdgePortalTransition{EdgePortalData{"P1", "P0", A, B}});
  };
  // The cases fail at different depths: no file, a room that breaks while it is built, and a
  // finished room without the place to arrive at. A missing departure portal fails on the side
  // being left.
  const Case cases[] = {
      {"missing level",
       nullptr,
       [](EventAggregator& e) {
         e.publish(Event::EdgePortalTransition{EdgePortalData{"P1", "P0", A, "test/missing.level"}});
       },
       "Cannot enter level [test/missing.level] at [P0]"},
      {"unknown resource", [](Content::LevelBuilder& b) { b.place("NO-SUCH-PICTURE", 0, 0); }, portal,
       "Cannot enter level [test/b.level] at [P0]"},
      {"no arrival portal", [](Content::LevelBuilder& b) { b.last().name0 = "P9"; }, portal,
       "Cannot enter level [test/b.level] at [P0]: it has no edge portal [P0] to arrive at"},
      {"no arrival door", nullptr,
       [](EventAggregator& e) {
         e.publish(Event::DoorPortalTransition{GenericPortalData{"D0", "D9", A, B}});
       },
       "Cannot enter level [test/b.level] at [D9]: it has no door [D9] to arrive at"},
      {"no departure portal", nullptr,
       [](EventAggregator& e) {
         e.publish(Event::EdgePortalTransition{EdgePortalData{"P7", "P0", A, B}});
       },
       "Cannot leave level [test/a.level] through edge portal [P7]"},
      {"scene load of a missing level", nullptr,
       [](EventAggregator& e) { e.publish(Event::NewSceneLoaded{"test/missing.level", 0.0f, 0.0f}); },
       "Cannot enter level [test/missing.level]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Content::LevelBuilder broken = FlatRoom(B, "TILE-B");
    AddEdgePortal(broken, -13, -2, "P0", "P1", A);
    // Runs after the portal is added, because one case renames the last record to P9 and so takes
    // P0 away. A case without a change has an empty function here.
    if (c.spoil) c.spoil(broken);
    h.write(a);
    h.write(broken);
    // The fixture's start would write the intact b over the broken one.
    GameStage& stage = h.start(A);
    h.frames(40);
    // The player is already walking when the change fails, and the key stays down through it.
    stage.actionKeyPressed(InputAction::Right);
    h.frames(5);
    // Measured just before the event, with the room and the player in place, so a difference
    // afterwards comes from the failed change alone.
    const uint64_t surfaces = PoolAllocator<Surface>::get().bytesUsed();
    const uint64_t bodies = PoolAllocator<PhysicalProperties>::get().bytesUsed();
    const size_t died = h.events.subscriberCount<Event::PlayerDied>();
    const size_t unlocks = h.events.subscriberCount<Event::UnlockMenu>();
    const float x = stage.player()->position().x;

    // Begins after the start, so the counts hold just what the failed change logs.
    const Tests::LogCapture log;
    c.publish(h.events);
    EXPECT_EQ(log.count(c.logged), 1);
    // One failure makes one error line, whatever depth it came from.
    EXPECT_EQ(log.count("[error]"), 1);
    EXPECT_EQ(stage.transition(), nullptr);
    EXPECT_EQ(stage.nextRoom(), nullptr);
    EXPECT_EQ(PoolAllocator<Surface>::get().bytesUsed(), surfaces);
    EXPECT_EQ(PoolAllocator<PhysicalProperties>::get().bytesUsed(), bodies);
    EXPECT_EQ(h.events.subscriberCount<Event::PlayerDied>(), died);
    EXPECT_EQ(h.events.subscriberCount<Event::UnlockMenu>(), unlocks);
    EXPECT_EQ(stage.player()->currentlyIn(), A);

    // Play goes on: the player walks on the floor of a and finds it below its feet.
    h.frames(10);
    // No key has been pressed again, so moving on shows that the failure did not release the held
    // one or take the player out of a's physics.
    EXPECT_GT(stage.player()->position().x, x + 0.05f);
    EXPECT_FALSE(stage.player()->inAir());
  }
}

// A level's room script without main: the room is not entered, and the log names both the
// level and the script.
TEST_F(GameStageTest, ARoomWhoseScriptHasNoMainIsNotEnteredAndTheLogNamesTheScript) {
  h.writeFile("scripts/nomain.lua", "function update(dt) end\n");
  b.data.hasRoomScript = true;
  b.data.roomScript = "scripts/nomain.lua";
  GameStage& stage = startStanding();
  const Tests::LogCapture log;
  // The script is started while b is being built, so its lack of a main function refuses the room
  // in the same way as a missing portal.
  publishPortal("P1", "P0");
  EXPECT_EQ(log.count("[error] Script 'scripts/nomain.lua' has no function main"), 1);
  EXPECT_EQ(log.count("Cannot enter level [test/b.level] at [P0]: The global function main could not be found"), 1);
  EXPECT_EQ(stage.transition(), nullptr);
  EXPECT_EQ(stage.player()->currentlyIn(), A);
  h.frames(10);
  EXPECT_EQ(stage.room()->file(), A) << "play goes on";
}

TEST_F(GameStageTest, ThePlayersDeathEndsTheGameOnceAlsoDuringASlide) {
  // One listener for both events keeps them in a single list, which is what shows their order:
  // time goes back to normal speed before the game is over.
  struct Order : SubscribeTo<Event::AdjustTimeScale>, SubscribeTo<Event::GameOver> {
    void handle(const Event::AdjustTimeScale& e) override { seen.push_back("scale " + std::to_string(e.scale)); }
    void handle(const Event::GameOver&) override { seen.push_back("game over"); }
    std::vector<std::string> seen;
  };
  for (bool sliding : {false, true}) {
    SCOPED_TRACE(sliding ? "during a slide" : "in play");
    GameStage& stage = startStanding();
    Order order;
    h.events.subscribe<Event::AdjustTimeScale>(&order);
    h.events.subscribe<Event::GameOver>(&order);
    // The place of death is taken from this map point and not from the player's position in the
    // room.
    h.screens.mapPoint = Point{3.0f, -2.0f};
    h.profile->setNumber("bottle-count-max", 3.0, false);
    // Starts empty so that the refill to the maximum of 3 can be seen.
    h.profile->setNumber("bottle-count-filled", 0.0, false);
    if (sliding) {
      publishPortal("P1", "P0");
      h.frames(3);
      ASSERT_NE(stage.transition(), nullptr);
    }
    h.events.publish(Event::PlayerDied{});
    EXPECT_EQ(order.seen, std::vector<std::string>({"scale 1.000000", "game over"}));
    EXPECT_EQ(h.profile->getNumber("bottle-count-filled"), 3.0);
    // During a slide the room being entered counts as the room of death.
    EXPECT_EQ(h.profile->getRoomOfDeath(), sliding ? B : A);
    EXPECT_EQ(h.profile->deathPosition().x, 3.0f);
    EXPECT_EQ(h.profile->deathPosition().y, -2.0f);
    // The listener is a local of the loop and the aggregator lives longer, so it has to be taken
    // off before it goes out of scope.
    h.events.unsubscribe<Event::AdjustTimeScale>(&order);
    h.events.unsubscribe<Event::GameOver>(&order);
    // The player is out of the room's physics: nothing moves it any more.
    const float x = stage.player()->position().x;
    stage.actionKeyPressed(InputAction::Right);
    if (!sliding) h.frames(5);
    EXPECT_EQ(stage.player()->position().x, x);
  }
}

TEST(StageScreensTest, AStoryWhoseSlidesAreNotInThePackIsLeftOutWithAnError) {
  const Tests::LogCapture log;
  // A pack without the slides, and the composer the game always has.
  Pak::Atlas atlas{{}, {}, nullptr, 0};
  SurfaceComposer composer{&atlas, COMPOSER_HEADLESS};
  GameContext context;
  context.composer = &composer;
  // The default factory of screens, without a stage or the harness: a cutscene that cannot be
  // shown comes back as null and one logged error instead of an exception.
  StageScreens screens;
  EXPECT_EQ(screens.cutscene(&context), nullptr);
  EXPECT_EQ(log.count("[error] Cannot show the cutscene"), 1);
}

} // namespace
} // namespace Velkor
