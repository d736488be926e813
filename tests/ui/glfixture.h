#pragma once

#include "app/gamecontext.h"
#include "render/renderwindow.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

struct GLFWwindow;

namespace Velkor::Tests {

using Rgb = std::array<int, 3>;

// The off-screen image's pixels inside the grid rectangle [x0, x1] x [y0, y1], cell
// centres as the grid counts them (one cell is 80 x 80 pixels). Reads the image bound
// with SurfaceRenderer::bindOffscreenImageForReading.
std::vector<Rgb> Pixels(float x0, float y0, float x1, float y1);
bool Near(const Rgb& a, const Rgb& b);
// The opaque colours of one frame of a sheet resource in the pack in the working
// folder, read afresh (the composer has handed the loaded image to the GPU).
std::vector<Rgb> FrameColours(const std::string& name, int frame);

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
