#pragma once

#include "core/analoguestick.h"
#include "core/joystickevent.h"

#include <boost/signals2/signal.hpp>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

constexpr int GAMEPAD_BUTTON_COUNT = 15;
constexpr int GAMEPAD_AXIS_COUNT = 6;

struct GamepadState {
  unsigned char buttons[GAMEPAD_BUTTON_COUNT] = {};
  float axes[GAMEPAD_AXIS_COUNT] = {};
};

// Where gamepad state and time come from: GLFW in the game, a script in tests.
class GamepadBackend {
public:
  virtual ~GamepadBackend() = default;
  // Fills state for the gamepad; a device that cannot be read leaves what it can.
  virtual void readState(int id, GamepadState& state) = 0;
  virtual double time() = 0;
};

using ButtonSignal = boost::signals2::signal<void(JoystickInput, int)>;

// One connected gamepad.
class XInputSource {
public:
  XInputSource(int id, std::string name, GamepadBackend* backend, ButtonSignal* pressed,
               ButtonSignal* repeated, ButtonSignal* released);
  XInputSource(XInputSource&&) = default;
  XInputSource& operator=(XInputSource&&) = default;

  void updateButtons(float dt);
  void broadcastOnEachChange();
  void snapshotButtons();
  void poll(double dt);
  void broadcastOnEventType(int button);
  // Fires released for everything the last snapshot holds (the pad was unplugged).
  void releaseAllHeld();
  const std::string& controllerName() const { return name_; }

private:
  int id_;
  std::string name_;
  GamepadBackend* backend_;
  AnalogueStick stick_{AxisConfig(1, 0), AxisConfig(1, 1), 0.4f};
  AnalogueButton leftTrigger_{4, 0.2f};
  AnalogueButton rightTrigger_{5, 0.2f};
  GamepadState state_;
  std::vector<int> previousButtons_;
  std::unordered_map<int, AnalogueStick::Mode> previousStick_;
  std::unordered_map<int, AnalogueButton::Mode> previousTriggers_;
  ButtonSignal* pressed_;
  ButtonSignal* repeated_;
  ButtonSignal* released_;
};

// Turns every gamepad's polled state into pressed, released and repeated events and
// tracks which gamepad was used last.
class JoystickButtonMonitor {
public:
  JoystickButtonMonitor(std::function<void()> sourceLost, GamepadBackend* backend);

  void onAction(const std::function<void()>& callback) { action_ = callback; }
  void attachListener(JoystickEvent* listener);
  void connectInput(int id, const std::string& name);
  void disconnectInput(int id);
  void broadcastChanges(double dt);
  void updateLastSource(int id);
  bool sourceHasChanged() const { return changed_; }
  const std::string& currentSourceName() const;
  void stabilizeCurrentSource() { changed_ = false; }
  void stopUsing();
  void startUpdate();
  void stopUpdate() { updating_ = false; }

private:
  bool updating_ = true;
  std::function<void()> action_;
  std::function<void()> sourceLost_;
  GamepadBackend* backend_;
  int lastSource_ = -1;
  bool changed_ = false;
  std::vector<int> pendingDisconnections_;
  std::unordered_map<int, XInputSource> sources_;
  ButtonSignal pressed_;
  ButtonSignal repeated_;
  ButtonSignal released_;
  std::unordered_map<int, double> heldSince_;
};

} // namespace Velkor
