#include "core/joystickbuttonmonitor.h"
#include "core/keyboardmonitor.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace Velkor;

namespace {

struct ScriptedPads : GamepadBackend {
  void readState(int id, GamepadState& state) override { state = pads[id]; }
  double time() override { return now; }
  std::map<int, GamepadState> pads;
  double now = 0.0;
};

struct Recorder : JoystickEvent, KeyEvent {
  void onButtonPressed(JoystickInput b) override { log.push_back("+" + std::to_string(b)); }
  void onButtonReleased(JoystickInput b) override { log.push_back("-" + std::to_string(b)); }
  void onButtonRepeated(JoystickInput b) override { log.push_back("r" + std::to_string(b)); }
  void onKeyPressed(KeyInput k) override { log.push_back("k+" + std::to_string(k)); }
  void onKeyReleased(KeyInput k) override { log.push_back("k-" + std::to_string(k)); }
  void onKeyRepeated(KeyInput k) override { log.push_back("kr" + std::to_string(k)); }
  std::vector<std::string> take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};

using Events = std::vector<std::string>;

struct Frame {
  const char* what;
  std::vector<int> held;      // buttons down on pad 0
  float stickX, stickY;       // left stick
  float leftTrigger;          // GLFW trigger axis, -1 released
  double dt;
  Events expected;
};

class GamepadTest : public ::testing::Test {
protected:
  GamepadTest() : monitor([this] { ++lost; }, &pads) { monitor.attachListener(&listener); }
  void set(int pad, const std::vector<int>& held, float x = 0, float y = 0, float lt = -1) {
    GamepadState state;
    for (int b : held) state.buttons[b] = 1;
    state.axes[0] = x;
    state.axes[1] = y;
    state.axes[4] = lt;
    state.axes[5] = -1;
    pads.pads[pad] = state;
  }
  void frame(double dt) {
    pads.now += dt;
    monitor.broadcastChanges(dt);
  }
  ScriptedPads pads;
  Recorder listener;
  int lost = 0;
  JoystickButtonMonitor monitor;
};

} // namespace

TEST_F(GamepadTest, FramesToEvents) {
  set(0, {JoyA}); // held at connection: baseline, fires nothing until released
  monitor.connectInput(0, "pad");
  const Frame frames[] = {
      {"held at connect", {JoyA}, 0, 0, -1, 1.0 / 60, {}},
      {"release baseline", {}, 0, 0, -1, 1.0 / 60, {"-0"}},
      {"press B", {JoyB}, 0, 0, -1, 1.0 / 60, {"+1"}},
      {"release B", {}, 0, 0, -1, 1.0 / 60, {"-1"}},
      // exactly 0.4 after full smoothing stays centred
      {"stick at threshold", {}, 0.4f, 0, -1, 10.0, {}},
      {"stick right", {}, 0.41f, 0, -1, 10.0, {"+12"}},
      {"stick across", {}, -1.0f, 0, -1, 10.0, {"+14"}},
      {"stick back", {}, 0, 0, -1, 10.0, {"-14", "-12"}},
      {"stick up", {}, 0, -1.0f, -1, 10.0, {"+11"}},
      {"stick centre", {}, 0, 0, -1, 10.0, {"-13", "-11"}},
      {"trigger 0.45", {}, 0, 0, 0.45f, 1.0 / 60, {}},
      {"trigger 0.46", {}, 0, 0, 0.46f, 1.0 / 60, {"+10000"}},
      {"trigger off", {}, 0, 0, -1, 1.0 / 60, {"-10000"}},
  };
  for (const auto& f : frames) {
    set(0, f.held, f.stickX, f.stickY, f.leftTrigger);
    monitor.broadcastChanges(f.dt); // the clock stands still: no repeats here
    EXPECT_EQ(listener.take(), f.expected) << f.what;
  }
}

TEST_F(GamepadTest, SmoothingTakesTimeAndRepeatsFollowHolding) {
  monitor.connectInput(0, "pad");
  // One 60 Hz step moves the smoothed stick most of the way (alpha = 0.77): 0.385, then 0.473.
  set(0, {}, 0.5f);
  frame(1.0 / 60);
  EXPECT_TRUE(listener.take().empty());
  frame(1.0 / 60);
  EXPECT_EQ(listener.take(), (Events{"+12"}));
  set(0, {});
  frame(10.0);
  listener.take();

  set(0, {JoyX});
  frame(1.0 / 60);
  EXPECT_EQ(listener.take(), (Events{"+2"}));
  int frames = 0, repeats = 0, firstRepeat = -1;
  for (; frames < 60; ++frames) { // one second at 60 fps
    frame(1.0 / 60);
    for (const auto& e : listener.take()) {
      EXPECT_EQ(e, "r2");
      if (firstRepeat < 0) firstRepeat = frames + 1;
      ++repeats;
    }
  }
  EXPECT_EQ(firstRepeat, 30); // first poll at or after 0.5 s
  EXPECT_GE(repeats, 14);     // then about every second frame
  EXPECT_LE(repeats, 16);

  set(0, {});
  frame(1.0 / 60);
  EXPECT_EQ(listener.take(), (Events{"-2"}));
  frame(1.0); // released: no more repeats
  EXPECT_TRUE(listener.take().empty());
}

TEST_F(GamepadTest, NoRepeatBeforeHalfASecond) {
  monitor.connectInput(0, "pad");
  set(0, {JoyY});
  frame(0.01);
  pads.now += 0.48;
  frame(0.0);
  set(0, {});
  frame(0.0);
  EXPECT_EQ(listener.take(), (Events{"+3", "-3"}));
}

TEST_F(GamepadTest, SourceSwitchingAndUnplugging) {
  monitor.connectInput(0, "first");
  EXPECT_TRUE(monitor.sourceHasChanged()); // connecting with no source takes it at once
  EXPECT_EQ(monitor.currentSourceName(), "first");
  monitor.stabilizeCurrentSource();
  monitor.connectInput(1, "second");
  EXPECT_FALSE(monitor.sourceHasChanged());

  set(1, {JoyA});
  frame(1.0 / 60);
  EXPECT_TRUE(monitor.sourceHasChanged());
  EXPECT_EQ(monitor.currentSourceName(), "second");
  monitor.stabilizeCurrentSource();

  // Unplugged while holding A, the stick left and the trigger: everything is let go.
  set(1, {JoyA}, -1.0f, 0, 1.0f);
  frame(10.0);
  listener.take();
  monitor.disconnectInput(1);
  EXPECT_EQ(lost, 1); // the current source was lost: the game pauses
  frame(1.0 / 60);
  EXPECT_EQ(listener.take(), (Events{"-0", "-14", "-10000"}));
  frame(2.0);
  EXPECT_TRUE(listener.take().empty()); // nothing repeats forever

  monitor.disconnectInput(0); // not the source: no pause
  EXPECT_EQ(lost, 1);
}

TEST_F(GamepadTest, StoppedUpdatingFiresNothingButAppliesDisconnects) {
  monitor.connectInput(0, "pad");
  monitor.stopUpdate();
  set(0, {JoyA});
  frame(1.0 / 60);
  EXPECT_TRUE(listener.take().empty());
  monitor.disconnectInput(0);
  frame(1.0 / 60);
  monitor.startUpdate();
  frame(1.0 / 60);
  EXPECT_TRUE(listener.take().empty()); // the source is gone
}

TEST(KeyboardMonitor, SwitchFlagsAndForwarding) {
  KeyboardMonitor keyboard;
  int actions = 0;
  keyboard.onAction([&] { ++actions; });
  keyboard.onKeyPressed(KeyInput(65)); // no listeners: still switches
  EXPECT_TRUE(keyboard.switchedToKeyboard());
  EXPECT_EQ(actions, 1);

  keyboard.stopUsing(); // the gamepad took over
  Recorder listener;
  keyboard.attachListener(&listener);
  keyboard.attachListener(&listener);
  keyboard.onKeyReleased(KeyInput(65)); // a release after the switch switches back
  EXPECT_TRUE(keyboard.switchedToKeyboard());
  keyboard.onKeyPressed(KeyInput(66));
  keyboard.onKeyRepeated(KeyInput(66));
  EXPECT_FALSE(keyboard.switchedToKeyboard()); // later events in the frame find it in use
  EXPECT_EQ(actions, 4);
  EXPECT_EQ(listener.take(), (Events{"k-65", "k-65", "k+66", "k+66", "kr66", "kr66"}));
}
