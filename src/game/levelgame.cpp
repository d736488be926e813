/*
 * Drives one frame at a time and routes input to the game state. render measures the time since
 * the last frame, limits it, and runs GameState::advance between begin and end, with the console
 * drawn after the stage. Key and button callbacks convert each input and pass it on as an action,
 * a GUI action and the raw code. In development builds they first look for console commands and
 * fast-forward, which works through the timeMultiplier that render applies.
 */
#include "game/levelgame.h"

#include "game/gamestate.h"
#include "core/guiinputconverter.h"
#include "core/inputconverter.h"
#include "core/logger.h"
#include "core/partner.h"
#include "core/userdata.h"
#include "devtools/console.h"
#include "devtools/heapprofiler.h"
#include "render/text.h"

#include <GLFW/glfw3.h>
#include <string>

namespace Velkor {

namespace {

constexpr double MAX_DELTA = 0.06666666;
constexpr double LOCKED_DELTA = 1.0 / 60.0;
constexpr float FPS_X = -11.0f, FPS_Y = -7.0f, FPS_Z = 1.0f;

int frameCounter = 0;
double frameTime = 0.0;
// Seconds left in which a second guide press counts as a double press; render counts it down, and
// zero or less means the window is closed.
double btnPressTime = 0.0;

} // namespace

// Turns a long stall into one short step so the game does not jump: 0.05 s passes unchanged, 0.2 s
// becomes 1/60 s. Even a steady 15 FPS, about 0.0667 s a frame, is just over the limit.
double ClampFrameDelta(double delta) {
  if (delta <= MAX_DELTA) return delta;
  Log::Write(Log::debug, "High delta detected. Framelocking to 60 FPS for one frame.");
  return LOCKED_DELTA;
}

struct LevelGame::LevelGameImpl {
  explicit LevelGameImpl(GameState* state)
      : gameState(state), context(state->context()), fpsText(context, nullptr, Keys::Glyph::DEFAULT_FONT),
        inputConverter(UserData::Path()), console(context) {}

  double last = 0.0;
  double delta = 0.0;
  double timeMultiplier = 1.0;
  bool devBuild = Partner::IsDevBuild();
  bool ctrlHeld = false;
  bool guideHeld = false;
  GameState* gameState;
  // Must stay declared after gameState and before fpsText and console, since members are built in
  // this order and those two take it.
  GameContext* context;
  Text fpsText;
  InputConverter inputConverter;
  GuiInputConverter guiConverter;
  Console console;
  // Not owned, and render calls it every frame without a check, so the constructor needs a valid
  // pointer.
  Heaps::HeapProfiler* profiler = nullptr;

  void sendCommands(std::initializer_list<const char*> commands) {
    for (const char* command : commands) console.send(command);
  }
};

LevelGame::LevelGame(GLFWwindow* window, GameState* state, Heaps::HeapProfiler* profiler)
    : Game(window), impl_(std::make_unique<LevelGameImpl>(state)) {
  impl_->profiler = profiler;
  impl_->fpsText.write("FPS: ---", FPS_X, FPS_Y, FPS_Z);
  impl_->context->events->subscribe<Event::ShouldUpdate>(this);
}

LevelGame::~LevelGame() {
  impl_->context->events->unsubscribe<Event::ShouldUpdate>(this);
  // The console goes with this driver, and the game state outlives it.
  impl_->gameState->setConsole(nullptr);
}

void LevelGame::onStart() {
  // Matches last = 0, so the first delta covers only the time since this call and not since GLFW
  // was initialised.
  glfwSetTime(0.0);
  attachJoystickEventHandler(this);
  attachKeyEventHandler(this);
  impl_->gameState->setConsole(&impl_->console);
}

bool LevelGame::render() {
  Partner::Process();
  const bool showFps = impl_->context->showFps;
  const double t = now();
  impl_->delta = ClampFrameDelta(t - impl_->last);
  impl_->last = t;
  updateDelta(impl_->delta);
  impl_->gameState->begin();

  ++frameCounter;
  frameTime += impl_->delta;
  btnPressTime -= impl_->delta;
  // The counters run even while the display is off, so the next reading is right once it is turned
  // on.
  if (frameTime >= 1.0) {
    if (showFps) impl_->fpsText.write("FPS: " + std::to_string(frameCounter), FPS_X, FPS_Y, FPS_Z);
    frameTime = 0.0;
    frameCounter = 0;
  }
  if (showFps) impl_->fpsText.update(impl_->delta);

  // The multiplier comes after the clamp, so fast-forward is not cut back: at 60 FPS a factor of 8
  // gives the game a step of about 0.133 s. The FPS count and the double-press window keep the
  // unscaled delta.
  const bool result = impl_->gameState->advance(impl_->delta * impl_->timeMultiplier);
  impl_->console.render();
  impl_->gameState->end();
  impl_->profiler->tick();
  // Returned only here so that the last frame also gets its end call.
  return result;
}

double LevelGame::now() const { return glfwGetTime(); }

void LevelGame::activeInputChanged(const std::string& device, bool switched) {
  impl_->gameState->onJoystickConnected(device, switched);
}

void LevelGame::onActiveJoystickDied() { impl_->context->events->publish(Event::ForcePauseGame{}); }

// GameState hears the same event and freezes the stage's time; this half stops the joystick
// monitor.
void LevelGame::handle(const Event::ShouldUpdate& event) {
  if (event.update) startUpdate();
  else stopUpdate();
}

// The order decides who gets a key: Ctrl shortcuts come first and work even with the console open,
// then Tab toggles the console, and an open console takes the rest. The grave accent and Ctrl keys
// only set their flags and travel on.
void LevelGame::onKeyPressed(KeyInput key) {
  auto& d = *impl_;
  if (d.devBuild) {
    if (d.ctrlHeld) {
      switch (key) {
      case 49: d.sendCommands({"outline"}); return;
      case 50: d.sendCommands({"hp", "fill-ammo", "fill-bottles"}); return;
      case 51: d.sendCommands({"reload"}); return;
      case 52: d.sendCommands({"cp"}); return;
      case 53: d.sendCommands({"kill"}); return;
      case GLFW_KEY_TAB: d.sendCommands({"free-mode"}); return;
      default: break;
      }
    }
    if (key == GLFW_KEY_TAB) {
      d.console.toggle();
      return;
    }
    if (key == GLFW_KEY_GRAVE_ACCENT) d.timeMultiplier = 8.0;
    if (key == GLFW_KEY_LEFT_CONTROL || key == GLFW_KEY_RIGHT_CONTROL) d.ctrlHeld = true;
    if (d.console.opened()) {
      d.console.press(key);
      return;
    }
  }
  d.gameState->actionKeyPressed(d.inputConverter.convert(key));
  d.gameState->guiActionKeyPressed(d.guiConverter.convert(key));
  d.gameState->onKeyPressed(key);
}

void LevelGame::onKeyReleased(KeyInput key) {
  auto& d = *impl_;
  if (d.devBuild) {
    // Cleared before the console check; otherwise opening the console with a key held would leave
    // Ctrl or fast-forward stuck on.
    if (key == GLFW_KEY_LEFT_CONTROL || key == GLFW_KEY_RIGHT_CONTROL) d.ctrlHeld = false;
    else if (key == GLFW_KEY_GRAVE_ACCENT) d.timeMultiplier = 1.0;
    if (d.console.opened()) {
      d.console.release(key);
      return;
    }
  }
  d.gameState->actionKeyReleased(d.inputConverter.convert(key));
  d.gameState->guiActionKeyReleased(d.guiConverter.convert(key));
  d.gameState->onKeyReleased(key);
}

void LevelGame::onKeyRepeated(KeyInput key) {
  auto& d = *impl_;
  if (d.devBuild && d.console.opened()) {
    // Repeats count as fresh presses here, so a held key keeps acting in the console.
    d.console.press(key);
    return;
  }
  d.gameState->guiActionKeyRepeated(d.guiConverter.convert(key));
  d.gameState->onKeyRepeated(key);
}

void LevelGame::onButtonPressed(JoystickInput button) {
  auto& d = *impl_;
  if (d.devBuild && d.guideHeld) {
    switch (button) {
    case JoyB: d.sendCommands({"god"}); return;
    case JoyY: d.sendCommands({"r"}); return;
    case JoyLeftBumper: d.sendCommands({"hp", "fill-ammo", "fill-bottles"}); return;
    case JoyBack: d.sendCommands({"cp"}); return;
    case JoyStart: d.sendCommands({"reload"}); return;
    case JoyLeftThumb: d.sendCommands({"free-mode"}); return;
    case JoyLeftTrigger: d.sendCommands({"outline"}); return;
    case JoyRightTrigger: d.sendCommands({"kill"}); return;
    default: break;
    }
  }
  if (button == JoyGuide) {
    // The guide button never reaches the game; in development builds a double press fast-forwards.
    if (d.devBuild) {
      // A first press opens a 0.5 s window. A second one 0.3 s later finds 0.2 s left and starts
      // fast-forward; after 0.6 s it would only open a new window.
      if (btnPressTime > 0.0) d.timeMultiplier = 8.0;
      else btnPressTime = 0.5;
    }
    d.guideHeld = true;
    return;
  }
  d.gameState->actionKeyPressed(d.inputConverter.convert(button));
  d.gameState->guiActionKeyPressed(d.guiConverter.convert(button));
  d.gameState->onButtonPressed(button);
}

void LevelGame::onButtonReleased(JoystickInput button) {
  auto& d = *impl_;
  if (button == JoyGuide) {
    if (d.devBuild) {
      d.guideHeld = false;
      // Fast-forward lasts only while the guide button of the second press is held.
      d.timeMultiplier = 1.0;
    }
    return;
  }
  d.gameState->actionKeyReleased(d.inputConverter.convert(button));
  d.gameState->guiActionKeyReleased(d.guiConverter.convert(button));
  d.gameState->onButtonReleased(button);
}

void LevelGame::onButtonRepeated(JoystickInput button) {
  auto& d = *impl_;
  d.gameState->guiActionKeyRepeated(d.guiConverter.convert(button));
  d.gameState->onButtonRepeated(button);
}

} // namespace Velkor
