// A yes/no dialog from the sample content through the real renderer under Xvfb.
#include "app/config.h"
#include "app/gamecontext.h"
#include "app/language.h"
#include "render/renderwindow.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "render/textfixture.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/display.h"
#include "support/tempdir.h"
#include "ui/readback.h"
#include "ui/resourcekeys.h"
#include "ui/yesnodlg.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>

namespace Velkor::UI {
namespace {

using Tests::FrameColours;
using Tests::Near;
using Tests::Pixels;
using Tests::Rgb;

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
