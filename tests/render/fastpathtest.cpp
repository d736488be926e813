// The renderer's fast paths against the plain ones, pixel for pixel: frames drawn with the
// lighter program variants (no effect uniforms; one texture; the post-process pass without
// contrast), the shrinking present's single filter and the uncleared window against the full
// programs, the filters as set up and a cleared window, frames drawn in depth order (whose
// last batch goes without the depth test and the discard) against the same frames drawn with
// both, and frames whose quads outgrow the vertex buffers against the same frames once the
// buffers have grown.
#include "core/config.h"
#include "core/userdata.h"
#include "render/renderwindow.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "solidtexture.h"
#include "support/display.h"
#include "support/tempdir.h"
#include "support/testpack.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <memory>
#include <vector>

namespace Velkor {
namespace {

namespace fs = boost::filesystem;

constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 384;

std::vector<unsigned char> ReadBound(int width, int height) {
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

struct Frame {
  std::vector<unsigned char> offscreen;
  std::vector<unsigned char> window;
};

class RendererFastPaths : public ::testing::Test {
protected:
  void SetUp() override {
    DUSK_REQUIRE_DISPLAY();
    cwd = std::make_unique<Tests::ScopedCwd>(dir.path());
    fs::create_directory("shaders");
    for (fs::directory_iterator it(DUSK_SHADER_DIR), end; it != end; ++it)
      fs::copy_file(it->path(), fs::path("shaders") / it->path().filename());
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
    Config::WindowParams params;
    params.Width = WINDOW_WIDTH;
    params.Height = WINDOW_HEIGHT;
    window = CreateRenderWindow(params, "Duskspire");
    renderWindow = std::make_unique<RenderWindow>(window);
    renderer = std::make_unique<SurfaceRenderer>(renderWindow.get());

    Tests::TestPack pack(64, 64);
    pack.addImage("RED", 0, 0, 16, 16, {230, 40, 20, 255});
    pack.addImage("SEE-THROUGH", 16, 0, 16, 16, {20, 200, 90, 120});
    pack.addImage("CLEAR", 32, 0, 16, 16, {0, 0, 0, 0});
    pack.addSheet("GRADIENT", 0, 16, 8, 8, {{0, 0, 0, 255}, {90, 90, 255, 255}, {255, 255, 255, 200}},
                  {{"default", 0, 2, 10}});
    atlas = pack.build(dir.file("resources.pak"));
    composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_GPU);
  }

  void TearDown() override {
    sprites.clear();
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    composer.reset();
    renderer.reset();
    if (window != nullptr) {
      glfwDestroyWindow(window);
      glfwTerminate();
    }
  }

  // Overlapping, scaled, tinted and half-transparent sprites at several depths.
  void AddAtlasSprites() {
    const char* names[] = {"RED", "SEE-THROUGH", "GRADIENT"};
    for (int i = 0; i < 30; ++i) {
      sprites.emplace_back(composer->create(atlas->resourceIndex().at(names[i % 3]), nullptr));
      Surface& s = *sprites.back();
      s.translate(-0.9f + 0.061f * i, 0.8f - 0.05f * i, 0.03f * (i % 5));
      s.scale(0.05f + 0.01f * (i % 4), 0.09f);
      s.rotate(7.0f * i);
      s.contrast = 0.6f + 0.1f * (i % 4);
      s.alpha(i % 2 == 0 ? 1.0f : 0.55f);
    }
  }

  // Solid surfaces bring textures of their own, so batches use several units.
  void AddSolidSprites() {
    for (int i = 0; i < 6; ++i) {
      sprites.emplace_back(composer->createSolidColor(40 * i, 255 - 30 * i, 120));
      Surface& s = *sprites.back();
      s.alpha(0.7f);
      s.translate(-0.5f + 0.2f * i, -0.3f, 0.2f);
      s.scale(0.15f, 0.2f);
    }
  }

  // Overlapping sprites, clear ones among them, each nearer than the one before (or at the
  // depths given), from the atlas and, past the atlas sprites, from a texture of their own each.
  void AddSpritesInDepthOrder(int count, const std::vector<unsigned>& ownTextures = {},
                              const std::vector<std::pair<int, float>>& depths = {}) {
    const char* names[] = {"RED", "SEE-THROUGH", "CLEAR", "GRADIENT"};
    const int total = count + static_cast<int>(ownTextures.size());
    for (int i = 0; i < total; ++i) {
      sprites.emplace_back(composer->create(atlas->resourceIndex().at(names[i % 4]), nullptr));
      Surface& s = *sprites.back();
      if (i >= count) s.texture = ownTextures[static_cast<size_t>(i - count)];
      s.translate(-0.8f + 0.05f * static_cast<float>(i % 30), 0.6f - 0.04f * static_cast<float>(i % 25),
                  -0.9f + 1.8f * static_cast<float>(i) / static_cast<float>(total));
      s.scale(0.12f, 0.2f);
      s.rotate(11.0f * static_cast<float>(i % 7));
      s.alpha(i % 3 == 0 ? 0.6f : 1.0f);
    }
    for (const auto& depth : depths) sprites[static_cast<size_t>(depth.first)]->translate(AXIS_Z, depth.second);
  }

  unsigned SolidTexture(unsigned char red, unsigned char green, unsigned char blue) {
    textures.push_back(Tests::SolidTexture(red, green, blue));
    return textures.back();
  }

  // Effect uniforms go to the scene program, which is current inside a frame.
  Frame Draw(float fade = 0.0f, double dt = 0.05) {
    renderer->begin();
    renderer->setShaderParam("fadeContrast", fade);
    for (auto& sprite : sprites) renderer->draw(sprite.get(), dt);
    renderer->end();
    Frame frame;
    frame.window = ReadBound(WINDOW_WIDTH, WINDOW_HEIGHT);
    renderer->bindOffscreenImageForReading();
    frame.offscreen = ReadBound(2000, 1200);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    return frame;
  }

  // Leaves in the window a colour no frame draws and a depth no quad passes: a present
  // that misses a pixel, or still tests depth, lets them show.
  static void SpoilWindow() {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClearDepth(0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
  }

  // The same frame with and without the variants; animations start over for each. The
  // lighter present leaves the window uncleared, so it starts from spoilt pixels.
  void ExpectSamePixels() {
    renderer->allowFastPaths(false);
    const Frame full = Draw();
    renderer->allowFastPaths(true);
    SpoilWindow();
    const Frame light = Draw();
    EXPECT_TRUE(full.offscreen == light.offscreen) << "off-screen images differ";
    EXPECT_TRUE(full.window == light.window) << "presented images differ";
    size_t lit = 0;
    for (size_t i = 0; i < full.offscreen.size(); i += 4) lit += full.offscreen[i] + full.offscreen[i + 1] > 0;
    EXPECT_GT(lit, 10000u);
  }

  Tests::TempDir dir;
  std::unique_ptr<Tests::ScopedCwd> cwd;
  GLFWwindow* window = nullptr;
  std::unique_ptr<RenderWindow> renderWindow;
  std::unique_ptr<SurfaceRenderer> renderer;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  std::vector<std::unique_ptr<Surface>> sprites;
  std::vector<GLuint> textures;
};

TEST_F(RendererFastPaths, OneTextureBatchesGiveTheSamePixels) {
  AddAtlasSprites();
  ExpectSamePixels();
}

TEST_F(RendererFastPaths, BatchesOfSeveralTexturesGiveTheSamePixels) {
  AddAtlasSprites();
  AddSolidSprites();
  ExpectSamePixels();
}

TEST_F(RendererFastPaths, FramesDrawnInDepthOrderGiveTheSamePixels) {
  AddSpritesInDepthOrder(60);
  ExpectSamePixels();
}

TEST_F(RendererFastPaths, FramesInDepthOrderOfSeveralTexturesGiveTheSamePixels) {
  AddSpritesInDepthOrder(40, {SolidTexture(200, 30, 220), SolidTexture(30, 220, 200)});
  ExpectSamePixels();
}

// The fourth texture flushes a batch in depth order; the large quad after it lies behind
// some of that batch's quads, which must still hide it.
TEST_F(RendererFastPaths, ABatchFlushedEarlyKeepsTheDepthTheNextOneMeets) {
  AddSpritesInDepthOrder(40, {SolidTexture(200, 30, 220), SolidTexture(30, 220, 200), SolidTexture(90, 90, 20)});
  sprites.emplace_back(composer->create(atlas->resourceIndex().at("RED"), nullptr));
  sprites.back()->translate(-0.5f, 0.5f, 0.0f);
  sprites.back()->scale(0.5f, 0.5f);
  const int flushes = renderer->earlyFlushes();
  ExpectSamePixels();
  EXPECT_EQ(renderer->earlyFlushes(), flushes + 2);
}

// Depth order broken by a tie, a step back, or the farthest depth, which no fragment passes.
TEST_F(RendererFastPaths, FramesOutOfDepthOrderGiveTheSamePixels) {
  const std::vector<std::vector<std::pair<int, float>>> cases = {
      {{20, -0.9f + 1.8f * 19.0f / 60.0f}}, {{50, 0.0f}}, {{0, -1.0f}}, {{0, 0.99f}}};
  for (const auto& depths : cases) {
    sprites.clear();
    AddSpritesInDepthOrder(60, {}, depths);
    SCOPED_TRACE(depths.front().first);
    ExpectSamePixels();
  }
}

// The depth image is made only when a frame first tests depth, in the middle of that frame,
// after frames drawn wholly in depth order never needed it.
TEST_F(RendererFastPaths, TheFirstFrameThatTestsDepthGivesTheSamePixels) {
  AddSpritesInDepthOrder(60);
  // Animations held still, so the two frames compared show the same ones.
  Draw(0.0f, 0.0);
  sprites[50]->translate(AXIS_Z, 0.0f);
  SpoilWindow();
  const Frame light = Draw(0.0f, 0.0);
  renderer->allowFastPaths(false);
  const Frame full = Draw(0.0f, 0.0);
  EXPECT_TRUE(full.offscreen == light.offscreen) << "off-screen images differ";
  EXPECT_TRUE(full.window == light.window) << "presented images differ";
}

TEST_F(RendererFastPaths, EffectsStillShowWhereTheyAreOn) {
  AddAtlasSprites();
  const Frame faded = Draw(1.0f);
  for (size_t i = 0; i < faded.offscreen.size(); i += 4) ASSERT_EQ(faded.offscreen[i], 0) << "pixel " << i / 4;
  const Frame half = Draw(0.5f);
  ExpectSamePixels();
  const Frame full = Draw();
  EXPECT_FALSE(half.offscreen == full.offscreen);
}

// The first frames grow each of the three vertex buffers in turn, copying the quads
// already written; the fourth finds its buffer grown.
TEST_F(RendererFastPaths, QuadsWrittenBeforeABufferGrowsAreDrawnAsTheyWere) {
  const char* names[] = {"RED", "SEE-THROUGH"};
  for (int i = 0; i < 9000; ++i) {
    sprites.emplace_back(composer->create(atlas->resourceIndex().at(names[i % 2]), nullptr));
    Surface& s = *sprites.back();
    s.translate(-0.98f + 0.0196f * static_cast<float>(i % 100), 0.98f - 0.0196f * static_cast<float>(i / 100 % 100),
                0.0001f * static_cast<float>(i));
    s.scale(0.02f, 0.03f);
    s.alpha(0.3f + 0.07f * static_cast<float>(i % 10));
  }
  const int flushes = renderer->earlyFlushes();
  const Frame growing = Draw(0.0f, 0.0);
  Draw(0.0f, 0.0);
  Draw(0.0f, 0.0);
  const Frame grown = Draw(0.0f, 0.0);
  EXPECT_EQ(renderer->earlyFlushes(), flushes);
  EXPECT_TRUE(growing.offscreen == grown.offscreen);
  EXPECT_TRUE(growing.window == grown.window);
}

} // namespace
} // namespace Velkor
