#pragma once

#include "core/inputtypes.h"
#include "core/joystickevent.h"
#include "core/keyevent.h"
#include "core/vec.h"

namespace Velkor {

// A full screen of the game: advanced by the frame's step, drawn, and fed raw
// input, game actions and menu actions. Every input is ignored unless overridden.
class Area : public KeyEvent, public JoystickEvent {
public:
  void onKeyPressed(KeyInput) override {}
  void onKeyReleased(KeyInput) override {}
  void onKeyRepeated(KeyInput) override {}
  ~Area() override = default;

  // dt is already clamped and scaled, and 0 while updating is off.
  virtual void advance(double dt) = 0;
  // Called with the renderer's frame open.
  virtual void render() = 0;

  virtual void guiActionKeyPressed(GuiAction) {}
  virtual void guiActionKeyReleased(GuiAction) {}
  virtual void guiActionKeyRepeated(GuiAction) {}
  // Game actions have no repeats.
  virtual void actionKeyPressed(InputAction) {}
  virtual void actionKeyReleased(InputAction) {}
  // Shifts everything the area draws; room transitions slide rooms with it.
  virtual void setTranslation(const Vector2&) {}

  void onButtonPressed(JoystickInput) override {}
  void onButtonReleased(JoystickInput) override {}
  void onButtonRepeated(JoystickInput) override {}
};

// An area GameState may install as its current top-level screen. A stage changes
// stage only by publishing a request to GameState, never by replacing itself.
class Stage : public Area {};

} // namespace Velkor
