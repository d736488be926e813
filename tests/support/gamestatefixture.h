#pragma once

#include "game/gamestate.h"
#include "render/renderwindow.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "sound/audioplayer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>

struct GLFWwindow;

namespace Velkor::Tests {

// An audio player that plays nothing and counts its updates.
struct SilentAudio : AudioPlayer {
  void playBackgroundMusic(AudioType::Type, float) override {}
  void playSoundFx(AudioType::Type, float, bool) override {}
  void stopBackgroundMusic() override {}
  void volume(const AudioVolume&, int) override {}
  void update() override { ++updates; }
  int updates = 0;
};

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
  SilentAudio audio;
  std::unique_ptr<GameState> state;
};

} // namespace Velkor::Tests
