#pragma once

#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "profile/profile.h"
#include "render/camera.h"
#include "render/renderwindow.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/fakes.h"
#include "support/readback.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct GLFWwindow;

namespace Velkor {
class Player;
}

namespace Velkor::Tests {

// The real renderer in a window under Xvfb, on the sample content's pack, fonts and
// languages; the working folder is the sample content.
class SampleGlTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Draws a frame into the off-screen image and binds it for reading.
  void frame(const std::function<void()>& draw);
  // The same over a red screen, so that the black a picture shows is its own.
  void frameOverRed(const std::function<void()>& draw);

  ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  GLFWwindow* window = nullptr;
  std::unique_ptr<RenderWindow> renderWindow;
  std::unique_ptr<SurfaceRenderer> renderer;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  std::unique_ptr<I18n> i18n;
  GameContext context;
};

// The same with slot one's profile in a folder of its own, an event hub and a recording
// audio player; the sample player script's player is made on demand.
class SamplePlayerGlTest : public SampleGlTest {
protected:
  ~SamplePlayerGlTest() override;
  void SetUp() override;
  void TearDown() override;

  // A player from the profile as it stands.
  Player* makePlayer();

  TempDir saves;
  EventAggregator events;
  RecordingAudio audio;
  std::unique_ptr<Profile> profile;
  Camera camera;
  std::unique_ptr<Player> player;
};

} // namespace Velkor::Tests
