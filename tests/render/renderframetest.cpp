// One frame through the whole pipeline under Xvfb: window, shaders, composer,
// batch renderer, off-screen image, post-process pass.
#include "core/config.h"
#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "render/animation.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/renderwindow.h"
#include "render/screenshot.h"
#include "render/shaderprogram.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "solidtexture.h"
#include "support/display.h"
#include "support/tempdir.h"
#include "support/testpack.h"
#include "support/textfixture.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <boost/filesystem.hpp>

#include <array>
#include <memory>
#include <vector>

namespace Velkor {
namespace {

namespace fs = boost::filesystem;

// The window has the 5:3 shape of the 2000x1200 off-screen image but is smaller, so each read must
// use the size of the buffer it reads.
constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 384;

using Pixel = std::array<int, 3>;

// The pixel of the bound read frame buffer at an NDC point of a width x height image.
Pixel ReadPixel(float x, float y, int width, int height) {
  unsigned char rgb[3] = {};
  // Rows are packed without padding, since a three-byte pixel does not fill the default four-byte
  // alignment.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Maps -1..1 to 0..width and 0..height, so (0, 0) in a 2000x1200 image reads pixel (1000, 600).
  // Rows count upwards from the bottom, as NDC does. A coordinate of exactly 1 would land one
  // pixel outside the image.
  glReadPixels(static_cast<int>((x + 1.0f) * 0.5f * width), static_cast<int>((y + 1.0f) * 0.5f * height), 1, 1, GL_RGB,
               GL_UNSIGNED_BYTE, rgb);
  return {rgb[0], rgb[1], rgb[2]};
}

// Allows a difference of 2 per channel, because a tint of 0.5 gives 127.5 and may round either
// way.
void ExpectColour(const Pixel& actual, const Pixel& expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 2) << what << " channel " << i;
}

// Frees the raw pointers that the composer's create calls hand to the caller.
struct Owned {
  void operator()(Surface* s) const { delete s; }
};
using SurfacePtr = std::unique_ptr<Surface, Owned>;

// Builds the real pipeline anew for each test: window, renderer, atlas, composer, fonts. Tests
// draw between begin() and end(), then read pixels from the off-screen image or the window. The
// font cache and the overlay manager are shared by the whole process, so SetUp fills or resets
// them and TearDown clears the cache.
class RenderFrame : public ::testing::Test {
protected:
  void SetUp() override {
    DUSK_REQUIRE_DISPLAY();
    // From here relative paths such as "shaders" and "screenshots" resolve inside the temporary
    // directory, so tests leave nothing in the source tree.
    cwd = std::make_unique<Tests::ScopedCwd>(dir.path());
    fs::create_directory("shaders");
    for (const char* name : {"simple.vert", "simple.frag", "postprocess.vert", "postprocess.frag", "color.glsl"})
      fs::copy_file(fs::path(DUSK_SHADER_DIR) / name, fs::path("shaders") / name);

    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
    Config::WindowParams params;
    params.Width = WINDOW_WIDTH;
    params.Height = WINDOW_HEIGHT;
    // The window comes first because the renderer and the composer both need its GL context: one
    // compiles shaders, the other uploads textures.
    window = CreateRenderWindow(params, "Duskspire");
    renderWindow = std::make_unique<RenderWindow>(window);
    renderer = std::make_unique<SurfaceRenderer>(renderWindow.get());

    Tests::TestPack pack = Tests::GlyphPack();
    pack.addImage("SPRITE", 96, 16, 16, 16, {255, 255, 255, 255});
    // Three frames, red, blue and magenta, with one track that runs from frame 0 to frame 2 at 10
    // frames a second.
    pack.addSheet("ANIMATED", 0, 32, 16, 16, {{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 255, 255}},
                  {{"default", 0, 2, 10}});
    atlas = pack.build(dir.file("resources.pak"));
    composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_GPU);
    context.resources = atlas->resourceIndex();
    context.composer = composer.get();
    context.renderer = renderer.get();
    Tests::RegisterFonts(composer.get(), context.resources);
    // The overlay manager keeps its device between tests, so the glyph set is chosen explicitly
    // here.
    OverlayManager::instance()->handle(Event::JoystickChanged{"Xbox Controller"});
  }

  // Runs even when SetUp stops early, hence the null check on the window. The cached glyph sheets
  // go first, then the composer and the renderer, which must release their GL objects while the
  // context still exists; the window goes last.
  void TearDown() override {
    Font::Cache::get().clear();
    composer.reset();
    renderer.reset();
    if (window != nullptr) {
      glfwDestroyWindow(window);
      glfwTerminate();
    }
  }

  SurfacePtr Make(const std::string& resource) {
    return SurfacePtr(composer->create(context.resources.at(resource), nullptr));
  }

  // Starts from a white surface, so the tint leaves the texture's own colours unchanged, then
  // swaps in the given texture. This lets a test control how many different textures a batch sees.
  SurfacePtr MakeWithTexture(unsigned texture) {
    SurfacePtr s(composer->createSolidColor(255, 255, 255));
    s->texture = texture;
    return s;
  }

  // A 1x1 texture of one colour, made outside the composer.
  unsigned SolidTexture(Pixel colour) {
    return Tests::SolidTexture(static_cast<unsigned char>(colour[0]), static_cast<unsigned char>(colour[1]),
                               static_cast<unsigned char>(colour[2]));
  }

  // Reads the image as it was before the post-process pass. Binding 0 afterwards restores the
  // window's frame buffer, which Presented() and later drawing rely on.
  Pixel Offscreen(float x, float y) {
    renderer->bindOffscreenImageForReading();
    const Pixel p = ReadPixel(x, y, 2000, 1200);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    return p;
  }

  // Reads whatever frame buffer is bound, so it expects the window's one, which holds the picture
  // after the post-process pass.
  Pixel Presented(float x, float y) { return ReadPixel(x, y, WINDOW_WIDTH, WINDOW_HEIGHT); }

  // Declared before cwd, so that cwd is destroyed first and the process has left the directory
  // when it is removed.
  Tests::TempDir dir;
  std::unique_ptr<Tests::ScopedCwd> cwd;
  GLFWwindow* window = nullptr;
  std::unique_ptr<RenderWindow> renderWindow;
  std::unique_ptr<SurfaceRenderer> renderer;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  GameContext context;
};

TEST_F(RenderFrame, DrawsDepthOrderTintAnimationFramesAndGlyphs) {
  SurfacePtr rectangle(composer->createSolidColor(255, 128, 0));
  // The scale is half the size and the translation places the top left corner: this quad spans x
  // from -0.9 to -0.3 and y from 0.9 down to 0.3. The sprite below spans -0.6 to 0 and 0.6 to 0,
  // so the two overlap around (-0.45, 0.45).
  rectangle->scale(0.3f, 0.3f);
  rectangle->translate(-0.9f, 0.9f, 0.1f);

  SurfacePtr sprite = Make("SPRITE");
  sprite->scale(0.3f, 0.3f);
  sprite->translate(-0.6f, 0.6f, 0.2f);  // nearer than the rectangle, although drawn first
  // The sprite's image is white, so this tint alone decides its colour: 0, 128, 255.
  sprite->color() = glm::vec4(0.0f, 0.5f, 1.0f, 1.0f);

  SurfacePtr animated = Make("ANIMATED");
  animated->scale(0.2f, 0.2f);
  animated->translate(0.2f, 0.6f, 0.1f);
  animated->animation->generateTexel(0.0);  // starts the default track

  Text text(&context, Keys::Glyph::DEFAULT_FONT);
  text.write("A {input:jump}", 2.0f, -3.0f, 0.3f);

  renderer->begin();
  renderer->draw(sprite.get(), 0.0);
  renderer->draw(rectangle.get(), 0.0);
  // 0.25 s at 10 frames a second is 2.5, which selects frame 2, the magenta one.
  renderer->draw(animated.get(), 0.25);  // 10 fps: the third frame
  // update() also draws the glyphs, so it has to run between begin() and end().
  text.update(0.0);
  renderer->end();

  struct Sample {
    const char* what;
    float x, y;
    Pixel colour;
  };
  const Sample samples[] = {
      {"rectangle alone", -0.8f, 0.8f, {255, 128, 0}},
      {"sprite over the rectangle", -0.45f, 0.45f, {0, 128, 255}},
      {"tinted sprite alone", -0.1f, 0.1f, {0, 128, 255}},
      {"third animation frame", 0.3f, 0.5f, {255, 0, 255}},
      {"glyph A", 0.14f, -0.366f, {255, 255, 255}},
      {"blank space glyph", 0.18f, -0.366f, {0, 0, 0}},
      {"jump button glyph", 0.24f, -0.40f, {0, 255, 0}},
      {"background", 0.9f, -0.9f, {0, 0, 0}},
  };
  // All samples come from one finished frame; the blank glyph and the background must both stay
  // black.
  for (const Sample& s : samples) ExpectColour(Offscreen(s.x, s.y), s.colour, s.what);
  EXPECT_EQ(renderer->earlyFlushes(), 0) << "atlas and white texture share one batch";
}

TEST_F(RenderFrame, LiveNumbersWidenTheBlockAtTheNextUpdate) {
  double coins = 9.0;
  Text text(&context, [&coins](const std::string&) { return coins; }, Keys::Glyph::DEFAULT_FONT);
  text.write("{%i:coins}");
  renderer->begin();
  // The value changes after write() has laid out "9". The callback is asked again in update(),
  // which now finds "10" and needs two cells instead of one.
  coins = 10.0;
  text.update(0.0);
  renderer->end();
  ASSERT_EQ(text.rows().size(), 1u);
  EXPECT_EQ(text.rows()[0].cells, 2);
}

TEST_F(RenderFrame, ContrastChangesThePresentedPicture) {
  SurfacePtr grey(composer->createSolidColor(64, 64, 64));
  // Half sizes of 1 from the corner (-1, 1) cover the whole image, so the centre pixel shows the
  // grey.
  grey->scale(1.0f, 1.0f);
  grey->translate(-1.0f, 1.0f, 0.0f);

  std::vector<Pixel> presented;
  // Contrast 50 runs first as the neutral baseline. With 64 as input, contrast 0 has to lift the
  // red channel above about 84 to pass.
  for (int contrast : {50, 0}) {
    renderer->contrast(contrast);
    renderer->begin();
    renderer->draw(grey.get(), 0.0);
    renderer->end();
    presented.push_back(Presented(0.0f, 0.0f));
  }
  ExpectColour(presented[0], {64, 64, 64}, "contrast 50 leaves colours alone");
  EXPECT_GT(presented[1][0], presented[0][0] + 20) << "contrast 0 flattens towards grey";
}

TEST_F(RenderFrame, TheFourthTextureFlushesTheBatchOnce) {
  const Pixel colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  std::vector<SurfacePtr> quads;
  for (int i = 0; i < 4; ++i) {
    quads.push_back(MakeWithTexture(SolidTexture(colours[i])));
    quads.back()->scale(0.1f, 0.1f);
    // Quad i starts at -0.9 + 0.4 * i and is 0.2 wide, so its centre is at -0.8 + 0.4 * i, the
    // point sampled below. Quad 3 spans 0.3 to 0.5 and is read at 0.4.
    quads.back()->translate(-0.9f + 0.4f * i, 0.5f, 0.0f);
  }
  renderer->begin();
  for (auto& q : quads) renderer->draw(q.get(), 0.0);
  // Read before end(), so only flushes forced by the draws themselves are counted.
  EXPECT_EQ(renderer->earlyFlushes(), 1);
  renderer->draw(quads[0].get(), 0.0);  // starts the next batch on unit 0
  renderer->end();
  EXPECT_EQ(renderer->earlyFlushes(), 1);
  // Every quad must show its own colour, on whichever side of the flush it was drawn; a unit bound
  // to the wrong texture would mix them up.
  for (int i = 0; i < 4; ++i) ExpectColour(Offscreen(-0.8f + 0.4f * i, 0.4f), colours[i], "quad");
}

TEST_F(RenderFrame, HiddenSurfacesNeverPushATextureUnitPastTheFourth) {
  std::vector<SurfacePtr> hidden;
  for (int i = 0; i < 4; ++i) {
    hidden.push_back(MakeWithTexture(SolidTexture({10, 10, 10})));
    // A hidden surface still takes up a texture unit: with these four skipped entirely, the fifth
    // texture alone would cause no flush, but one is expected below.
    hidden.back()->visible = false;
  }
  SurfacePtr fifth = MakeWithTexture(SolidTexture({0, 255, 255}));
  fifth->scale(0.2f, 0.2f);
  fifth->translate(-0.2f, 0.2f, 0.0f);

  renderer->begin();
  for (auto& h : hidden) renderer->draw(h.get(), 0.0);
  renderer->draw(fifth.get(), 0.0);
  renderer->end();
  EXPECT_EQ(renderer->earlyFlushes(), 1);
  ExpectColour(Offscreen(0.0f, 0.0f), {0, 255, 255}, "fifth texture drawn from a unit that exists");
}

TEST_F(RenderFrame, AFullVertexBufferIsFlushedBeforeItOverflows) {
  SurfacePtr filler(composer->createSolidColor(0, 0, 255));
  // The filler sits in the bottom right corner, away from the centre pixel that is checked at the
  // end.
  filler->scale(0.01f, 0.01f);
  filler->translate(0.9f, -0.9f, 0.0f);
  SurfacePtr last(composer->createSolidColor(255, 0, 0));
  last->scale(0.2f, 0.2f);
  last->translate(-0.2f, 0.2f, 0.0f);

  renderer->begin();
  // Only two surfaces are used, too few textures to force a flush, so the single early flush comes
  // from the number of quads. The red quad must survive it and appear in the centre.
  for (int i = 0; i < 50000; ++i) renderer->draw(filler.get(), 0.0);
  renderer->draw(last.get(), 0.0);
  renderer->end();
  EXPECT_EQ(renderer->earlyFlushes(), 1);
  ExpectColour(Offscreen(0.0f, 0.0f), {255, 0, 0}, "quad 50,001");
}

TEST_F(RenderFrame, AScreenshotIsTakenBeforeTheSwapAtTheWindowSize) {
  SurfacePtr green(composer->createSolidColor(0, 200, 0));
  green->translate(-1.0f, 1.0f, 0.0f);
  // This only places a request; the file is written during the frame that follows, and one request
  // must give exactly one file.
  renderer->screenshot();
  renderer->begin();
  renderer->draw(green.get(), 0.0);
  renderer->end();

  ASSERT_TRUE(fs::is_directory("screenshots"));
  ASSERT_EQ(std::distance(fs::directory_iterator("screenshots"), fs::directory_iterator()), 1);
  // Counting used up the first iterator, since directory iterators are single-pass, so a new one
  // fetches the path.
  const fs::path file = fs::directory_iterator("screenshots")->path();
  EXPECT_EQ(file.filename().string().rfind("duskspire-screenshot-", 0), 0u);
  int width = 0, height = 0, channels = 0;
  // The last argument converts the pixels to three channels, but channels still reports what the
  // file holds, so the check below proves that it was saved without alpha.
  unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, WINDOW_WIDTH);
  EXPECT_EQ(height, WINDOW_HEIGHT);
  EXPECT_EQ(channels, 3);
  // Three bytes per pixel, row by row: for 640x384 this is (192 * 640 + 320) * 3 = 369600.
  const unsigned char* centre = pixels + ((height / 2) * width + width / 2) * 3;
  ExpectColour({centre[0], centre[1], centre[2]}, {0, 200, 0}, "screenshot");
  stbi_image_free(pixels);
}

TEST_F(RenderFrame, AScreenshotFolderThatCannotBeMadeIsNotFatal) {
  Tests::TempDir other;
  Tests::ScopedCwd inOther(other.path());
  // A plain file with the folder's name makes creating the folder fail. Take() must neither throw
  // nor overwrite the file.
  other.write("screenshots", "a file in the way");
  EXPECT_NO_THROW(Screenshot::Take(WINDOW_WIDTH, WINDOW_HEIGHT));
  EXPECT_EQ(other.read("screenshots"), "a file in the way");
}

TEST_F(RenderFrame, RefreshAppliesTheSavedWindowSize) {
  Config::Store store(UserData::Path());
  auto settings = store.createWritableSettings();
  Config::WindowParams params = settings->windowParams();
  params.Width = 800;
  params.Height = 480;
  params.Fullscreen = false;
  // The size has to be saved before refreshWindow(), which takes it from the stored settings and
  // not from an argument.
  settings->saveWindowParams(params);
  renderer->refreshWindow();
  int width = 0, height = 0;
  renderWindow->getWindowSize(&width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 480);
}

TEST_F(RenderFrame, ResolutionsListEachSizeOnce) {
  const std::vector<VideoMode> modes = renderer->resolutions();
  ASSERT_FALSE(modes.empty());
  // Compares each pair once. Monitors often report one size at several refresh rates, which would
  // otherwise show up as repeats.
  for (size_t i = 0; i < modes.size(); ++i)
    for (size_t j = i + 1; j < modes.size(); ++j)
      EXPECT_FALSE(modes[i].width == modes[j].width && modes[i].height == modes[j].height);
}

TEST_F(RenderFrame, AtlasEntriesBecomeFractionsOfTheAtlas) {
  Tests::TestPack pack(256, 128);
  pack.addImage("ENTRY", 64, 32, 16, 16, {1, 2, 3, 255});
  auto packAtlas = pack.build(dir.file("entry.pak"));
  SurfaceComposer packComposer(packAtlas.get(), COMPOSER_GPU);
  EXPECT_EQ(packAtlas->imageByteArraySize(), 0) << "the image bytes are dropped once uploaded";
  SurfacePtr s(packComposer.create(packAtlas->resourceIndex().at("ENTRY"), nullptr));
  // 64/256 and 32/128 both give 0.25; the 16-pixel sides become 16/256 = 0.0625 and 16/128 =
  // 0.125. The unequal atlas sides would expose swapped axes.
  EXPECT_FLOAT_EQ(s->texU, 0.25f);
  EXPECT_FLOAT_EQ(s->texV, 0.25f);
  EXPECT_FLOAT_EQ(s->texWidth, 0.0625f);
  EXPECT_FLOAT_EQ(s->texHeight, 0.125f);
  EXPECT_EQ(s->pixelWidth, 16);
  EXPECT_NE(s->texture, 0u);
}

TEST_F(RenderFrame, TheComposerDeletesItsTexturesWhenItGoes) {
  Tests::TestPack pack(32, 32);
  pack.addImage("ENTRY", 0, 0, 16, 16, {1, 2, 3, 255});
  auto packAtlas = pack.build(dir.file("entry.pak"));
  auto ownComposer = std::make_unique<SurfaceComposer>(packAtlas.get(), COMPOSER_GPU);
  SurfacePtr sprite(ownComposer->create(packAtlas->resourceIndex().at("ENTRY"), nullptr));
  SurfacePtr solid(ownComposer->createSolidColor(1, 2, 3));
  // The names are copied while the composer is alive, then checked again after it is gone. The
  // surfaces outlive it on purpose: the textures belong to the composer.
  const GLuint textures[] = {sprite->texture, solid->texture};
  for (GLuint texture : textures) EXPECT_EQ(glIsTexture(texture), GL_TRUE);
  ownComposer.reset();
  for (GLuint texture : textures) EXPECT_EQ(glIsTexture(texture), GL_FALSE) << texture;
}

TEST_F(RenderFrame, AShaderThatFailsLeavesNoErrorForTheNextProgram) {
  const std::string vertex = "#version 120\nattribute vec4 position;\nvoid main() { gl_Position = position; }\n";
  EXPECT_THROW(ShaderProgram(vertex, "#version 120\nvoid main() { nonsense; }\n", 15), ShaderCompilerException);
  // Reads a varying the vertex shader never writes: it compiles but does not link.
  EXPECT_THROW(ShaderProgram(vertex, "#version 120\nvarying vec4 tint;\nvoid main() { gl_FragColor = tint; }\n", 15),
               ShaderLinkException);
  // The renderer must still start a frame after both failures, without tripping over a GL error
  // they left behind.
  EXPECT_NO_THROW(renderer->begin());
  renderer->end();
}

TEST_F(RenderFrame, AnAtlasImageThatCannotBeDecodedIsAnError) {
  // Four bytes of text match no image format, so the decoder has to reject them.
  auto* bytes = new unsigned char[4]{'n', 'o', 'p', 'e'};
  Pak::Atlas broken(ResourceIndex(), Pak::AtlasMap(), bytes, 4);
  EXPECT_THROW(SurfaceComposer(&broken, COMPOSER_GPU), RendererException);
}

TEST(RenderWindow, AWindowGlfwCannotMakeRaisesAClearError) {
  DUSK_REQUIRE_DISPLAY();
  Config::WindowParams params;  // 0 x 0 pixels
  try {
    CreateRenderWindow(params, "Duskspire");
    FAIL() << "no window expected";
  } catch (const EngineException& e) {
    EXPECT_NE(std::string(e.what()).find("Could not create the 0x0 game window"), std::string::npos) << e.what();
  }
  // This test does not use the fixture, so no TearDown shuts GLFW down.
  glfwTerminate();
}

TEST(ScreenshotName, NumbersAreNotPadded) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so month 2 is March and appears as 3 in the
  // name.
  local.tm_year = 2031 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 1;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 2;
  EXPECT_EQ(Screenshot::FileName(local), "duskspire-screenshot-2031-3-1-9_5_2.png");
}

} // namespace
} // namespace Velkor
