// A yes/no dialog from the sample content through the real renderer under Xvfb.
#include "app/config.h"
#include "app/gamecontext.h"
#include "app/language.h"
#include "render/framebuffer.h"
#include "render/renderwindow.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "render/textfixture.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/display.h"
#include "support/tempdir.h"
#include "ui/resourcekeys.h"
#include "ui/yesnodlg.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace Velkor::UI {
namespace {

using Rgb = std::array<int, 3>;

// The off-screen image's pixels inside the grid rectangle [x0, x1] x [y0, y1], cell
// centres as the grid counts them (one cell is 80 x 80 pixels).
std::vector<Rgb> Pixels(float x0, float y0, float x1, float y1) {
  const auto column = [](float x) { return static_cast<int>((x * 0.08f + 1.0f) * 0.5f * FrameBuffer::WIDTH); };
  const auto row = [](float y) { return static_cast<int>((y * 0.13333334f + 1.0f) * 0.5f * FrameBuffer::HEIGHT); };
  const int left = column(x0), bottom = row(y0), width = column(x1) - left, height = row(y1) - bottom;
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(left, bottom, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::vector<Rgb> pixels;
  for (size_t i = 0; i < rgb.size(); i += 3) pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
  return pixels;
}

bool Near(const Rgb& a, const Rgb& b) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > 3) return false;
  return true;
}

// The opaque colours of one frame of a sheet resource in the pack, read afresh (the
// composer has handed the loaded image to the GPU).
std::vector<Rgb> FrameColours(const std::string& name, int frame) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  const Resource& resource = atlas->resourceIndex().at(name);
  const Pak::AtlasTexel& sheet = atlas->atlasMap().at(resource.atlasKey);
  const TrackCollection& tracks = resource.trackCollection;
  const int perRow = sheet.width / tracks.frameWidth;
  std::set<Rgb> colours;
  for (int y = 0; y < tracks.frameHeight; ++y)
    for (int x = 0; x < tracks.frameWidth; ++x) {
      const int px = sheet.x + frame % perRow * tracks.frameWidth + x;
      const int py = sheet.y + frame / perRow * tracks.frameHeight + y;
      const unsigned char* p = &pixels.rgba[(static_cast<size_t>(py) * pixels.width + px) * 4];
      if (p[3] == 255) colours.insert({p[0], p[1], p[2]});
    }
  return {colours.begin(), colours.end()};
}

class DialogSmokeTest : public ::testing::Test {
protected:
  void SetUp() override {
    DUSK_REQUIRE_DISPLAY();
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
    Config::WindowParams params;
    params.Width = 640;
    params.Height = 384;
    window = CreateRenderWindow(params, "Duskspire");
    renderWindow = std::make_unique<RenderWindow>(window);
    renderer = std::make_unique<SurfaceRenderer>(renderWindow.get());
    atlas = Pak::Atlas::Parse("resources.pak");
    composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_GPU);
    i18n = std::make_unique<I18n>(Intl::ReadAllLanguages(), Intl::DEFAULT_LANG);
    context.resources = atlas->resourceIndex();
    context.composer = composer.get();
    context.renderer = renderer.get();
    context.i18n = i18n.get();
    Tests::RegisterFonts(composer.get(), context.resources);
  }

  void TearDown() override {
    Font::Cache::get().clear();
    composer.reset();
    renderer.reset();
    if (window != nullptr) {
      glfwDestroyWindow(window);
      glfwTerminate();
    }
  }

  Tests::ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  GLFWwindow* window = nullptr;
  std::unique_ptr<RenderWindow> renderWindow;
  std::unique_ptr<SurfaceRenderer> renderer;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  std::unique_ptr<I18n> i18n;
  GameContext context;
};

TEST_F(DialogSmokeTest, TheDialogHasABlackInteriorAFramedBorderAndItsAnswers) {
  // A red screen behind, so that black is the window's own.
  std::unique_ptr<Surface> backdrop(composer->createSolidColor(255, 0, 0));
  backdrop->scale(1.0f, 1.0f);
  backdrop->translate(-1.0f, 1.0f, 0.1f);
  YesNoDlg dialog(&context, "Open the gate?");  // a window 10 x 6 cells at (-4.5, 3.25)

  renderer->begin();
  renderer->draw(backdrop.get(), 0.0);
  dialog.update(0.0);
  renderer->end();
  renderer->bindOffscreenImageForReading();

  for (const Rgb& p : Pixels(-3.3f, 0.4f, -1.8f, 1.4f)) ASSERT_TRUE(Near({0, 0, 0}, p)) << "interior";
  for (const Rgb& p : Pixels(-6.0f, 0.0f, -5.4f, 1.0f)) ASSERT_TRUE(Near({255, 0, 0}, p)) << "outside";

  // Inside the top edge tile at column 4 of the window, away from its seams.
  const std::vector<Rgb> edge = FrameColours(BORDER, 1);
  bool framed = false;
  for (const Rgb& p : Pixels(-0.9f, 3.0f, -0.1f, 3.7f)) {
    bool known = false;
    for (const Rgb& colour : edge) known = known || Near(colour, p);
    ASSERT_TRUE(known) << p[0] << "," << p[1] << "," << p[2];
    framed = framed || !Near({0, 0, 0}, p);
  }
  EXPECT_TRUE(framed) << "the frame line shows";

  for (float row : {0.0f, -1.0f}) {
    int lit = 0;
    for (const Rgb& p : Pixels(-1.0f, row - 0.3f, 1.0f, row + 0.3f)) lit += p[0] > 200 && p[1] > 200 && p[2] > 200;
    EXPECT_GT(lit, 0) << "text in the row at " << row;
  }
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

} // namespace
} // namespace Velkor::UI
