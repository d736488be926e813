#pragma once

#include "game/gamestate.h"
#include "render/renderwindow.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/fakes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>

struct GLFWwindow;

namespace Velkor::Tests {

// A game state on the sample content in a window of its own, with the per-user files and
// settings in a fresh folder.
class GameStateTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // One frame of the game state; false once it asks to quit.
  bool frame(double dt = 1.0 / 60);

  TempDir user;
  std::unique_ptr<ScopedCwd> cwd;
  GLFWwindow* window = nullptr;
  std::unique_ptr<RenderWindow> renderWindow;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<I18n> i18n;
  RecordingAudio audio;
  std::unique_ptr<GameState> state;
};

} // namespace Velkor::Tests
