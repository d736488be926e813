// The console drawn by the real renderer over a scene, read back pixel by pixel.
#include "core/eventaggregator.h"
#include "devtools/console.h"
#include "render/surface.h"
#include "support/glfixture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace Velkor::Tests {
namespace {

class ConsoleDrawTest : public SampleGlTest {
protected:
  void frame(Console& console) {
    renderer->begin();
    renderer->draw(scene.get(), 0.0);
    console.render();
    renderer->end();
    renderer->bindOffscreenImageForReading();
  }

  static int lit(const std::vector<Rgb>& pixels) {
    int count = 0;
    for (const Rgb& p : pixels) count += p[0] > 220 && p[1] > 220 && p[2] > 220;
    return count;
  }

  const Rgb sceneColour{200, 160, 80};
  std::unique_ptr<Surface> scene;
  EventAggregator events;

  void SetUp() override {
    SampleGlTest::SetUp();
    context.events = &events;
    scene.reset(composer->createSolidColor(sceneColour[0], sceneColour[1], sceneColour[2]));
    scene->scale(1.0f, 1.0f);
    scene->translate(-1.0f, 1.0f, 0.1f);
  }
  void TearDown() override {
    scene.reset();
    SampleGlTest::TearDown();
  }
};

TEST_F(ConsoleDrawTest, OpenItDimsTheSceneByHalfUnderThePromptAndTheAnswers) {
  Console console(&context);
  console.send("help");
  const auto promptArea = [] { return Pixels(-12.0f, -7.5f, -10.4f, -6.0f); };
  const auto outputArea = [] { return Pixels(-11.5f, 5.0f, -6.0f, 7.0f); };
  const auto emptyArea = [] { return Pixels(4.0f, -3.0f, 10.0f, 3.0f); };

  frame(console);
  for (const Rgb& p : emptyArea()) ASSERT_TRUE(Near(sceneColour, p)) << "a closed console draws nothing";
  EXPECT_EQ(lit(promptArea()), 0);
  EXPECT_EQ(lit(outputArea()), 0);

  console.toggle();
  frame(console);
  for (const Rgb& p : emptyArea()) ASSERT_TRUE(Near({100, 80, 40}, p)) << p[0] << "," << p[1] << "," << p[2];
  EXPECT_GT(lit(promptArea()), 0) << "the $ prompt";
  EXPECT_GT(lit(outputArea()), 0) << "the answers of help";

  // The answers begin in the screen's top-left corner, written at grid (-11.25, 6.75) over
  // the game and its HUD: the hearts stand at (-12, 7). A grid position names a cell, whose
  // top-left corner is half a cell up and left of it.
  constexpr int CELL = 80;  // read-back pixels a grid cell, both ways
  std::vector<unsigned char> rgb(static_cast<size_t>(25 * CELL) * 15 * CELL * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 25 * CELL, 15 * CELL, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  float left = 12.5f, top = -7.5f;
  for (int y = 0; y < 15 * CELL; ++y)
    for (int x = 0; x < 25 * CELL; ++x) {
      const unsigned char* p = &rgb[(static_cast<size_t>(y) * 25 * CELL + x) * 3];
      if (y < 10 * CELL || p[0] <= 220 || p[1] <= 220 || p[2] <= 220) continue;  // the upper third only
      left = std::min(left, static_cast<float>(x) / CELL - 12.5f);
      top = std::max(top, static_cast<float>(y + 1) / CELL - 7.5f);
    }
  EXPECT_NEAR(-11.25f - 0.5f, left, 0.25f) << "the answers' left edge";
  EXPECT_NEAR(6.75f + 0.5f, top, 0.25f) << "the first answer's top";
}

TEST_F(ConsoleDrawTest, LinesSentWhileClosedShowTheNewest30WhenOpened) {
  Console console(&context);
  for (int i = 1; i <= 40; ++i) console.send("line" + std::to_string(i));
  frame(console);
  EXPECT_EQ(console.output().size(), 40u) << "kept while closed";
  console.toggle();
  frame(console);
  ASSERT_EQ(console.output().size(), 30u);
  EXPECT_EQ(console.output().front(), "Unknown command 'line11'");
  EXPECT_EQ(console.output().back(), "Unknown command 'line40'");
}

} // namespace
} // namespace Velkor::Tests
