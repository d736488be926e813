#include "game/game.h"

#include "core/logger.h"

#include <GLFW/glfw3.h>
#include <stdexcept>

namespace Velkor {

namespace {

// GLFW callbacks find the one game through the window's user pointer.
GLFWwindow* wnd = nullptr;

Game* gameOf() { return static_cast<Game*>(glfwGetWindowUserPointer(wnd)); }

class GlfwGamepads : public GamepadBackend {
public:
  void readState(int id, GamepadState& state) override {
    GLFWgamepadstate raw;
    if (glfwGetGamepadState(id, &raw) != GLFW_TRUE) return;
    for (int i = 0; i < GAMEPAD_BUTTON_COUNT; ++i) state.buttons[i] = raw.buttons[i];
    for (int i = 0; i < GAMEPAD_AXIS_COUNT; ++i) state.axes[i] = raw.axes[i];
  }
  double time() override { return glfwGetTime(); }
};

void keyCallback(GLFWwindow*, int key, int, int action, int) {
  Game* game = gameOf();
  auto& keyboard = game->keyboardMonitor();
  // Every key event reports the keyboard as active without switching.
  game->keyboardActivity();
  switch (action) {
  case GLFW_PRESS: keyboard.onKeyPressed(KeyInput(key)); break;
  case GLFW_RELEASE: keyboard.onKeyReleased(KeyInput(key)); break;
  case GLFW_REPEAT: keyboard.onKeyRepeated(KeyInput(key)); break;
  default: break;
  }
}

void joystickCallback(int id, int event) {
  Game* game = gameOf();
  if (event == GLFW_CONNECTED) {
    game->connectJoystick(id);
  } else if (event == GLFW_DISCONNECTED) {
    Log::Write(Log::info, "Gamepad disconnected");
    game->disconnectJoystick(id);
  } else {
    Log::Write(Log::warn, "Joystick callback called with unsupported value (" + std::to_string(event) + ")");
  }
}

} // namespace

Game::Game(GLFWwindow* window)
    : window_(window), gamepads_(std::make_unique<GlfwGamepads>()),
      joystickMonitor_([this] { onActiveJoystickDied(); }, gamepads_.get()) {
  wnd = window;
  glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
  glfwSetWindowUserPointer(window, this);
  glfwSetKeyCallback(window, keyCallback);
  glfwGetFramebufferSize(window, &fbWidth_, &fbHeight_);
  glfwSetJoystickCallback(joystickCallback);
  // Whichever device is used makes the other give up being the current one.
  joystickMonitor_.onAction([this] { keyboardMonitor_.stopUsing(); });
  keyboardMonitor_.onAction([this] { joystickMonitor_.stopUsing(); });
}

// The window and GLFW itself outlive the loop: the renderer's objects still need the
// OpenGL context when the game state goes, so their owner ends them after that.
Game::~Game() {
  glfwSetJoystickCallback(nullptr);
  glfwSetKeyCallback(window_, nullptr);
  glfwSetWindowUserPointer(window_, nullptr);
  wnd = nullptr;
}

void Game::keyboardActivity() { activeInputChanged("KEYBOARD", false); }

void Game::start() {
  onStart();
  if (glfwExtensionSupported("GL_EXT_framebuffer_object") != GLFW_TRUE)
    throw std::logic_error("GL_EXT_framebuffer_object is not supported by your graphics adapter");
  updateJoystickConnection();
  // A gamepad present at start is announced with the first frame; without one the
  // keyboard is the device in use from the start, not only after its first key.
  if (!joystickMonitor_.sourceHasChanged()) {
    keyboardMonitor_.stabilizeSource();
    activeInputChanged("KEYBOARD", true);
  }
  while (!glfwWindowShouldClose(window_)) {
    glfwGetFramebufferSize(window_, &fbWidth_, &fbHeight_);
    if (!render()) break;
    glfwSwapBuffers(window_);
    glfwPollEvents();
    raiseKeyboardEvents();
    raiseJoystickEvents();
  }
}

void Game::updateJoystickConnection() {
  for (int id = GLFW_JOYSTICK_1; id <= GLFW_JOYSTICK_LAST; ++id) {
    const char* name = glfwGetJoystickName(id);
    if (name == nullptr) continue;
    const bool present = glfwJoystickPresent(id) == GLFW_TRUE;
    Log::Write(Log::info, std::string(name) + " (" + (present ? "connected" : "disconnected") + ")");
  }
  for (int id = GLFW_JOYSTICK_1; id <= GLFW_JOYSTICK_LAST; ++id) connectJoystick(id);
}

void Game::connectJoystick(int id) {
  if (glfwJoystickPresent(id) != GLFW_TRUE || glfwJoystickIsGamepad(id) != GLFW_TRUE) return;
  const char* name = glfwGetGamepadName(id);
  const std::string gamepad = name != nullptr ? name : "";
  joystickMonitor_.connectInput(id, gamepad);
  Log::Write(Log::info, "Gamepad connected: " + gamepad);
}

void Game::raiseKeyboardEvents() {
  if (!keyboardMonitor_.switchedToKeyboard()) return;
  joystickMonitor_.stopUsing();
  activeInputChanged("KEYBOARD", true);
  keyboardMonitor_.stabilizeSource();
}

void Game::raiseJoystickEvents() {
  if (joystickMonitor_.sourceHasChanged()) {
    keyboardMonitor_.stopUsing();
    activeInputChanged(joystickMonitor_.currentSourceName(), true);
    joystickMonitor_.stabilizeCurrentSource();
  }
  joystickMonitor_.broadcastChanges(delta_);
}

} // namespace Velkor
