/*
 * Drives the game state one frame at a time and checks how published events, input and save
 * profiles carry over from one stage to the next. A test publishes its requests on the state's
 * event aggregator, calls frame() to let them take effect, then looks at the current stage, the
 * log or the save file. Requests wait for the frame, so asserting before frame() would still see
 * the old stage. Where the stage itself doesn't matter, a recording stage takes its place and
 * notes the time steps and input that get through. Slots count from 0 in the events, while their
 * files and log messages count from 1.
 */
#include "core/atomicfile.h"
#include "core/config.h"
#include "core/exceptions.h"
#include "game/gamestate.h"
#include "game/levelgame.h"
#include "core/logger.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "sound/audioplayer.h"
#include "devtools/heapprofiler.h"
#include "frontend/creditsarea.h"
#include "game/gameoverstage.h"
#include "game/startstage.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/inputoverlay.h"
#include "render/renderwindow.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/display.h"
#include "support/gamestatefixture.h"
#include "support/logcapture.h"
#include "support/tempdir.h"
#include "world/gamestage.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace Velkor;

namespace {

// Records what reaches the stage, in order.
struct RecordingStage : Stage {
  // The log belongs to the fixture, so the entries stay readable without going through the stage.
  explicit RecordingStage(std::vector<std::string>* log) : log(log) {}
  // Keeps the step as the stage receives it, after the state has scaled or zeroed it.
  void advance(double dt) override { steps.push_back(dt); }
  void render() override {}
  void actionKeyPressed(InputAction a) override { add("action+", static_cast<uint32_t>(a)); }
  void actionKeyReleased(InputAction a) override { add("action-", static_cast<uint32_t>(a)); }
  void guiActionKeyPressed(GuiAction a) override { add("gui+", static_cast<uint32_t>(a)); }
  void guiActionKeyReleased(GuiAction a) override { add("gui-", static_cast<uint32_t>(a)); }
  void guiActionKeyRepeated(GuiAction a) override { add("gui*", static_cast<uint32_t>(a)); }
  void onKeyPressed(KeyInput k) override { add("key+", k); }
  void onKeyReleased(KeyInput k) override { add("key-", k); }
  void onKeyRepeated(KeyInput k) override { add("key*", k); }
  void onButtonPressed(JoystickInput b) override { add("button+", b); }
  void onButtonReleased(JoystickInput b) override { add("button-", b); }
  void onButtonRepeated(JoystickInput b) override { add("button*", b); }
  // Joins the prefix and the value in hex, so an action with value 16 is logged as "action+10".
  // The longest entry is a short prefix and eight digits, well within the buffer.
  void add(const char* what, uint32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%x", what, value);
    log->push_back(text);
  }
  std::vector<std::string>* log;
  std::vector<double> steps;
};

struct ReleaseCounter : SubscribeTo<Event::ReleaseInputKeys> {
  void handle(const Event::ReleaseInputKeys&) override { ++count; }
  int count = 0;
};

// A game state on the sample content in a window of its own, with the per-user
// files in a fresh folder.
class FrameTest : public Tests::GameStateTest {
protected:
  // The state owns the stage from here on. The returned pointer is only good until the state
  // changes stages again.
  RecordingStage* record() {
    auto stage = std::make_unique<RecordingStage>(&log);
    RecordingStage* raw = stage.get();
    state->replaceStage(std::move(stage));
    return raw;
  }

  EventAggregator& events() { return *state->context()->events; }

  std::vector<std::string> log;
};

} // namespace

TEST_F(FrameTest, OnlyTheLastSwitchRequestOfAFrameApplies) {
  ASSERT_NE(dynamic_cast<StartStage*>(state->stage()), nullptr);
  events().publish(Event::ExitGame{});
  events().publish(Event::StartGame{0}); // a later start cancels the exit
  EXPECT_TRUE(frame());
  ASSERT_NE(dynamic_cast<GameStage*>(state->stage()), nullptr);
  EXPECT_EQ(audio.updates, 1);

  // The same two requests the other way round: now the exit comes last and wins over the start.
  events().publish(Event::StartGame{1});
  events().publish(Event::ExitGame{});
  RecordingStage* stage = record();
  EXPECT_FALSE(frame());
  EXPECT_FALSE(frame()); // and stays ended
  // A frame that ends the game returns before the stage is advanced, so not even a zero step is
  // recorded.
  EXPECT_TRUE(stage->steps.empty());
}

// At half speed a frame of 0.1 steps the stage by 0.05. With updating off the stage is still
// advanced, but by 0.0, and the third step of 0.05 shows that the scale outlasts the pause.
TEST_F(FrameTest, TimeScaleAndUpdatingShapeTheStageStep) {
  RecordingStage* stage = record();
  ReleaseCounter releases;
  events().subscribe<Event::ReleaseInputKeys>(&releases);
  events().publish(Event::AdjustTimeScale{0.5});
  frame(0.1);
  events().publish(Event::ShouldUpdate{false});
  frame(0.1);
  events().publish(Event::ShouldUpdate{true});
  frame(0.1);
  // Exact comparison works here because halving a double loses nothing: 0.1 * 0.5 is the same
  // double as 0.05.
  EXPECT_EQ(stage->steps, (std::vector<double>{0.05, 0.0, 0.05}));
  // Updating is switched off and on again, yet input keys are released just once over the three
  // frames.
  EXPECT_EQ(releases.count, 1);
  // The counter is a local that goes away before the aggregator does, so it must be unsubscribed
  // first.
  events().unsubscribe<Event::ReleaseInputKeys>(&releases);
}

TEST_F(FrameTest, SwitchingSlotsSavesTheOldProfile) {
  events().publish(Event::StartGame{0});
  frame();
  auto* first = dynamic_cast<GameStage*>(state->stage());
  ASSERT_NE(first, nullptr);
  first->profile()->setNumber("frame-test", 42.0, false); // unsaved
  // Without a pending change the reload below would prove nothing about saving on the switch.
  ASSERT_TRUE(first->profile()->dirty());

  events().publish(Event::StartGame{1});
  frame();
  EXPECT_EQ(dynamic_cast<GameStage*>(state->stage())->profile()->profileNumber(), ProfileNumber::Profile(1));
  // A separate profile object reads the slot again, so the value has to come from the file and not
  // from the running game.
  Profile reloaded(ProfileNumber::Profile(0), ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_EQ(reloaded.getNumber("frame-test"), 42.0);
}

TEST_F(FrameTest, RestartingInTheSameSlotKeepsTheUnsavedChanges) {
  events().publish(Event::StartGame{0});
  frame();
  Profile* first = dynamic_cast<GameStage*>(state->stage())->profile();
  first->setNumber("frame-test", 7.0, false); // unsaved
  events().publish(Event::GameOver{});
  frame();
  events().publish(Event::StartGame{0});
  frame();

  Profile* second = dynamic_cast<GameStage*>(state->stage())->profile();
  EXPECT_EQ(second->getNumber("frame-test"), 7.0);
  // Enough game time for the autosave to fall due. That the value then reaches the file shows the
  // restart also kept it marked as unsaved.
  second->tick(8.0); // its own autosave
  Profile reloaded(ProfileNumber::Profile(0), ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_EQ(reloaded.getNumber("frame-test"), 7.0);
}

TEST_F(FrameTest, ARefusedSlotLeavesTheRunningStageAndTheFileAlone) {
  const std::string damaged = "not a save file";
  user.write("profile1.bin", damaged);
  Stage* title = state->stage();
  events().publish(Event::StartGame{0});
  EXPECT_TRUE(frame());
  // From the save slots, whose curtain is closed, back to a new title.
  EXPECT_NE(state->stage(), title);
  EXPECT_NE(dynamic_cast<StartStage*>(state->stage()), nullptr);
  EXPECT_EQ(user.read("profile1.bin"), damaged);
  EXPECT_NE(IO::ReadWholeFile(Tests::UserFolder() + "/" + Log::LOG_FILE).find("[error] Cannot start a game in save slot 1: Refusing damaged save file '" +
                                  user.file("profile1.bin") + "'"),
            std::string::npos);

  // A running game goes on with its own profile.
  events().publish(Event::StartGame{1});
  frame();
  Stage* running = state->stage();
  events().publish(Event::StartGame{0});
  EXPECT_TRUE(frame());
  // The very same stage object: the refused start didn't rebuild the running game.
  EXPECT_EQ(state->stage(), running);
  EXPECT_EQ(dynamic_cast<GameStage*>(running)->profile()->profileNumber(), ProfileNumber::Profile(1));
  EXPECT_EQ(user.read("profile1.bin"), damaged);
}

TEST_F(FrameTest, AStartWhoseRoomCannotBeBuiltBringsANewTitleAndKeepsTheFile) {
  {
    // The block ends the profile's life before the game opens the same slot.
    Profile profile(ProfileNumber::Profile(0), ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    // The save file itself is sound here. The start fails later, when the checkpoint's room is to
    // be built.
    profile.checkpointArea("duskspire/missing.level", 0.0f, 0.0f);
    profile.flush();
  }
  const std::string saved = user.read("profile1.bin");
  Stage* title = state->stage();
  events().publish(Event::StartGame{0});
  EXPECT_TRUE(frame());
  EXPECT_NE(state->stage(), title);
  EXPECT_NE(dynamic_cast<StartStage*>(state->stage()), nullptr);
  EXPECT_EQ(user.read("profile1.bin"), saved);
  EXPECT_NE(IO::ReadWholeFile(Tests::UserFolder() + "/" + Log::LOG_FILE)
                .find("[error] Cannot start a game in save slot 1 at duskspire/missing.level"),
            std::string::npos);
}

TEST_F(FrameTest, ARestartTheGameOverScreenCannotMakeGoesBackToTheTitle) {
  struct Case {
    const char* what;
    // Runs while the game over screen is up, between the death and the restart, so the first start
    // succeeds and only the second fails.
    std::function<void(Profile&)> spoil;
  };
  const Case cases[] = {
      {"a checkpoint room that cannot be built",
       [](Profile& profile) { profile.checkpointArea("duskspire/missing.level", 0.0f, 0.0f); }},
      {"an unreadable slot",
       [this](Profile& profile) {
         // Flushed before the file is overwritten, so that the unreadable text is what the restart
         // finds on disk.
         profile.flush();
         user.write("profile1.bin", "not a save file");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left in the slot, so each case starts a fresh game. On the
    // first pass there may be no file, and the result is ignored.
    std::remove(user.file("profile1.bin").c_str());
    events().publish(Event::StartGame{0});
    frame();
    auto* game = dynamic_cast<GameStage*>(state->stage());
    ASSERT_NE(game, nullptr);
    // Used again after the game over screen has replaced this stage, so it relies on the profile
    // outliving the stage it came from.
    Profile& profile = *game->profile();
    events().publish(Event::GameOver{});
    frame();
    ASSERT_NE(dynamic_cast<GameOverStage*>(state->stage()), nullptr);
    c.spoil(profile);
    // What the screen publishes once its fade is over.
    events().publish(Event::StartGame{0});
    EXPECT_TRUE(frame());
    EXPECT_NE(dynamic_cast<StartStage*>(state->stage()), nullptr);
  }
}

TEST_F(FrameTest, InputReachesTheStageAsActionThenMenuActionThenRawInput) {
  Heaps::HeapProfiler profiler(false, 100);
  LevelGame game(window, state.get(), &profiler);
  record();
  game.onKeyPressed(KeyInput(GLFW_KEY_SPACE));
  game.onKeyRepeated(KeyInput(GLFW_KEY_SPACE));
  game.onKeyReleased(KeyInput(GLFW_KEY_SPACE));
  game.onKeyPressed(KeyInput(GLFW_KEY_F12)); // always the screenshot action
  game.onKeyPressed(KeyInput(GLFW_KEY_TAB)); // no console in this build: a key like any other
  game.onButtonPressed(JoyA);
  game.onButtonRepeated(JoyA);
  game.onButtonPressed(JoyGuide); // never reaches the game
  game.onButtonReleased(JoyGuide);
  // Values are in hex: key+20 is space (32), key+12d is F12 (301) and key+102 is Tab (258). A
  // repeat brings a menu action and the raw input but no game action, and the guide button leaves
  // no entry at all.
  EXPECT_EQ(log, (std::vector<std::string>{"action+10", "gui+10", "key+20", "gui*10", "key*20", "action-10",
                                           "gui-10", "key-20", "action+2000", "gui+80000000", "key+12d",
                                           "action+100000", "gui+80", "key+102", "action+10", "gui+10",
                                           "button+0", "gui*10", "button*0"}));
}

TEST_F(FrameTest, WithoutAGamepadTheKeyboardIsInUseFromTheStart) {
  // A connected gamepad on the machine running the test would rightly be the device in use, so the
  // test can't decide anything then.
  for (int id = GLFW_JOYSTICK_1; id <= GLFW_JOYSTICK_LAST; ++id)
    if (glfwJoystickIsGamepad(id) == GLFW_TRUE) GTEST_SKIP() << "a gamepad is connected";
  events().publish(Event::JoystickChanged{"Test Pad"}); // what a gamepad left behind
  ASSERT_FALSE(OverlayManager::instance()->usingKeyboard());
  Heaps::HeapProfiler profiler(false, 100);
  LevelGame game(window, state.get(), &profiler);
  const Tests::LogCapture log;
  // Published before start(), which would otherwise keep looping until something else ended the
  // game.
  events().publish(Event::ExitGame{}); // the first frame ends the loop
  game.start();
  EXPECT_TRUE(OverlayManager::instance()->usingKeyboard()) << "keyboard glyphs before any key";
  EXPECT_EQ(1, log.count("Gamepad currently in use: KEYBOARD"));

  // Now in use, the keyboard's first key is no switch to announce again.
  game.keyboardMonitor().onKeyPressed(KeyInput(GLFW_KEY_SPACE));
  EXPECT_FALSE(game.keyboardMonitor().switchedToKeyboard());
}

TEST_F(FrameTest, TheEndCreditsShowTheProfilesFiguresAndLeadOnToTheEndingRoom) {
  // The slot is given its name before the game starts in it, so the credits have a known name to
  // show.
  ASSERT_TRUE(ProfileApi::CreateProfile(ProfileNumber::One, "AB"));
  events().publish(Event::StartGame{0});
  frame();
  auto* game = dynamic_cast<GameStage*>(state->stage());
  ASSERT_NE(game, nullptr);
  // Kept to check at the end that the ending room runs on this same profile object, not on one
  // loaded afresh.
  Profile* profile = game->profile();

  events().publish(Event::ShowEndCredits{}); // what a script's ui:endCredits() asks for
  frame();
  auto* start = dynamic_cast<StartStage*>(state->stage());
  ASSERT_NE(start, nullptr);
  auto* credits = dynamic_cast<CreditsArea*>(start->current());
  ASSERT_NE(credits, nullptr);
  EXPECT_TRUE(credits->ending());
  EXPECT_EQ("AB", credits->stats().name);
  state->guiActionKeyPressed(GuiAction::Ok); // not before the statistics are over
  frame();
  EXPECT_EQ(start, state->stage());

  events().publish(Event::ShowEnding{});
  frame();
  auto* ending = dynamic_cast<GameStage*>(state->stage());
  ASSERT_NE(ending, nullptr);
  EXPECT_EQ(profile, ending->profile());
  // The visit is recorded in the player's profile, which also tells which room the new stage
  // opened.
  EXPECT_TRUE(profile->roomVisited("town-1/ending.level"));
}

// An overlong delta is replaced, not cut to the limit: 0.5 becomes about 0.0167, less than the
// 0.0667 that still passes unchanged.
TEST(FrameDelta, LongStallsBecomeOneSixtiethOfASecond) {
  EXPECT_DOUBLE_EQ(ClampFrameDelta(0.5), 1.0 / 60);
  EXPECT_DOUBLE_EQ(ClampFrameDelta(0.06666666), 0.06666666);
  EXPECT_DOUBLE_EQ(ClampFrameDelta(0.016), 0.016);
}
