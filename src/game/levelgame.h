#pragma once

#include "core/eventaggregator.h"
#include "core/events.h"
#include "game/game.h"

#include <functional>
#include <memory>

namespace Velkor {

class GameState;
namespace Heaps {
class HeapProfiler;
}

// The frame driver: measures and clamps each frame's step, opens and closes the
// renderer's frame around the game state, and routes every key and button to it as
// game action, menu action and raw input.
class LevelGame : public Game, public JoystickEvent, public KeyEvent, public SubscribeTo<Event::ShouldUpdate> {
public:
  LevelGame(GLFWwindow* window, GameState* state, Heaps::HeapProfiler* profiler);
  ~LevelGame() override;

  void handle(const Event::ShouldUpdate& event) override;
  void onButtonPressed(JoystickInput button) override;
  void onButtonReleased(JoystickInput button) override;
  void onButtonRepeated(JoystickInput button) override;
  void onKeyPressed(KeyInput key) override;
  void onKeyReleased(KeyInput key) override;
  void onKeyRepeated(KeyInput key) override;

protected:
  void onStart() override;
  bool render() override;
  void activeInputChanged(const std::string& device, bool switched) override;
  void onActiveJoystickDied() override;
  // The clock each frame's step is measured on, in seconds.
  virtual double now() const;

private:
  struct LevelGameImpl;
  std::unique_ptr<LevelGameImpl> impl_;
};

// The frame's step: the wall-clock delta, with a long stall replaced by one 60 Hz step.
double ClampFrameDelta(double delta);

} // namespace Velkor
