#pragma once

#include "core/joystickbuttonmonitor.h"
#include "core/keyboardmonitor.h"

#include <memory>
#include <string>

struct GLFWwindow;

namespace Velkor {

// The application frame over the one GLFW window: input monitors, callbacks and the
// main loop (one variable time step per rendered frame; vsync is the only cap).
class Game {
public:
  explicit Game(GLFWwindow* window);
  virtual ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void start();

  void attachKeyEventHandler(KeyEvent* handler) { keyboardMonitor_.attachListener(handler); }
  void attachJoystickEventHandler(JoystickEvent* handler) { joystickMonitor_.attachListener(handler); }
  void updateDelta(double dt) { delta_ = dt; }
  void startUpdate() { joystickMonitor_.startUpdate(); }
  void stopUpdate() { joystickMonitor_.stopUpdate(); }

  void connectJoystick(int id);
  void disconnectJoystick(int id) { joystickMonitor_.disconnectInput(id); }
  void updateJoystickConnection();
  void raiseKeyboardEvents();
  void raiseJoystickEvents();

  // Used by the GLFW key callback.
  KeyboardMonitor& keyboardMonitor() { return keyboardMonitor_; }
  void keyboardActivity();

protected:
  virtual void onStart() = 0;
  virtual bool render() = 0;
  virtual void activeInputChanged(const std::string& device, bool switched) = 0;
  virtual void onActiveJoystickDied() = 0;

  int fbWidth_ = 0;
  int fbHeight_ = 0;

private:
  GLFWwindow* window_;
  std::unique_ptr<GamepadBackend> gamepads_;
  JoystickButtonMonitor joystickMonitor_;
  KeyboardMonitor keyboardMonitor_;
  double delta_ = 0.0;
};

} // namespace Velkor
