#pragma once

#include "app/gamecontext.h"
#include "render/renderwindow.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/tempdir.h"
#include "ui/readback.h"

#include <gtest/gtest.h>

#include <memory>

struct GLFWwindow;

namespace Velkor::Tests {

// The real renderer in a window under Xvfb, on the sample content's pack, fonts and
// languages; the working folder is the sample content.
class SampleGlTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  GLFWwindow* window = nullptr;
  std::unique_ptr<RenderWindow> renderWindow;
  std::unique_ptr<SurfaceRenderer> renderer;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  std::unique_ptr<I18n> i18n;
  GameContext context;
};

} // namespace Velkor::Tests
