/*
 * Checks that a stage which overrides just advance() and render() can be created, and that input
 * sent to it changes nothing it records.
 */
#include "core/area.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Velkor;

namespace {

// A stage with only what every area must provide.
struct MinimalStage : Stage {
  void advance(double dt) override { steps.push_back(dt); }
  void render() override { ++frames; }
  std::vector<double> steps;
  int frames = 0;
};

} // namespace

TEST(Area, OnlyAdvanceAndRenderNeedOverridingAndInputIsIgnored) {
  MinimalStage stage;
  // One object seen through three base types, so the calls below reach the handlers MinimalStage
  // inherits.
  Area& area = stage;
  KeyEvent& keys = stage;
  JoystickEvent& pad = stage;
  keys.onKeyPressed(KeyInput(32));
  keys.onKeyRepeated(KeyInput(32));
  keys.onKeyReleased(KeyInput(32));
  pad.onButtonPressed(JoyA);
  pad.onButtonRepeated(JoyA);
  pad.onButtonReleased(JoyA);
  area.actionKeyPressed(InputAction::Jump);
  area.actionKeyReleased(InputAction::Jump);
  area.guiActionKeyPressed(GuiAction::Ok);
  area.guiActionKeyRepeated(GuiAction::Ok);
  area.guiActionKeyReleased(GuiAction::Ok);
  area.setTranslation(Vector2(0.5f, 0.0f));
  area.advance(0.0); // updating off still draws
  area.render();
  // A single step of 0.0 shows that no input call advanced the stage.
  EXPECT_EQ(stage.steps, std::vector<double>{0.0});
  EXPECT_EQ(stage.frames, 1);
}
