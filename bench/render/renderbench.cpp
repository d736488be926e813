// Whole frames of N 32-pixel sprites at random places in the 2000x1200 off-screen image,
// drawn through SurfaceRenderer, presented into a 1280x768 window and swapped, vsync off:
// the work of the peer engine's sprite script, for a side-by-side run
// (bench/README.md). Needs an X display: run under xvfb-run (or on a desktop).
//
// Like the peer, the sprites come from a 256x256 picture of 64 frames, sampled linearly
// (BM_SpriteFrame; BM_SpriteFrameNearest samples as the game's atlas does), and every sprite
// is drawn over the ones before it: each gets a nearer depth, so no fragment is saved by the
// depth test. Every sprite moves each frame (one pixel right, then back), so each draw
// transforms its quad anew, as the peer does for every sprite it submits. The surface pool
// holds about 30,000 surfaces: beyond that a surface is placed and drawn again for a later
// sprite in the same frame, so every sprite is still a quad of its own at a place of its own.
#include "core/config.h"
#include "core/poolallocator.h"
#include "core/userdata.h"
#include "content/packwriter.h"
#include "render/renderwindow.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <boost/filesystem.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Velkor {
namespace {

namespace fs = boost::filesystem;

constexpr int IMAGE_WIDTH = 2000;
constexpr int IMAGE_HEIGHT = 1200;
constexpr int SPRITE = 32;
constexpr int FRAMES = 64;

std::string FrameName(int frame) {
  return "SPRITE" + std::to_string(frame);
}

// The peer's picture: red and green ramps across every 32-pixel frame, blue at half.
Content::ResourcePack SpritePack() {
  Content::Image image = Content::Image::Filled(256, 256, 0, 0, 0, 255);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      unsigned char* pixel = &image.rgba[(static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4];
      pixel[0] = static_cast<unsigned char>((x % SPRITE) * 255 / SPRITE);
      pixel[1] = static_cast<unsigned char>((y % SPRITE) * 255 / SPRITE);
      pixel[2] = 128;
    }
  }
  Content::ResourcePack pack;
  for (int frame = 0; frame < FRAMES; ++frame) {
    Resource resource;
    resource.name = FrameName(frame);
    resource.atlasKey = resource.name;
    resource.property.smoothed = true;
    pack.map(resource.atlasKey, Pak::AtlasTexel{(frame % 8) * SPRITE, (frame / 8) * SPRITE, SPRITE, SPRITE});
    pack.add(resource);
  }
  pack.image(image);
  return pack;
}

// Window, renderer and pack, made once for every run.
struct Scene {
  Scene() {
    folder = fs::temp_directory_path() / fs::unique_path("dusk-bench-%%%%%%");
    fs::create_directories(folder / "shaders");
    for (fs::directory_iterator it(DUSK_SHADER_DIR), end; it != end; ++it)
      fs::copy_file(it->path(), folder / "shaders" / it->path().filename());
    fs::current_path(folder);
    UserData::OverridePath(folder.string());
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());

    Config::WindowParams params;
    params.Width = 1280;
    params.Height = 768;
    params.VSync = false;
    handle = CreateRenderWindow(params, "Duskspire");
    window = std::make_unique<RenderWindow>(handle);
    renderer = std::make_unique<SurfaceRenderer>(window.get());
    SpritePack().write((folder / "resources.pak").string(), Content::Compression::Raw);
    atlas = Pak::Atlas::Parse((folder / "resources.pak").string());
    composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_GPU);
  }

  ~Scene() { fs::remove_all(folder); }

  fs::path folder;
  GLFWwindow* handle = nullptr;
  std::unique_ptr<RenderWindow> window;
  std::unique_ptr<SurfaceRenderer> renderer;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
};

Scene* TheScene() {
  static Scene scene;
  return &scene;
}

// Processor time of the whole process so far, the renderer's worker threads included.
double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The share of the off-screen image that the last frame covered.
double LitShare(SurfaceRenderer& renderer) {
  std::vector<unsigned char> rgba(static_cast<size_t>(IMAGE_WIDTH) * IMAGE_HEIGHT * 4);
  renderer.bindOffscreenImageForReading();
  glReadPixels(0, 0, IMAGE_WIDTH, IMAGE_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  size_t lit = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i + 2] != 0;
  return static_cast<double>(lit) / (IMAGE_WIDTH * IMAGE_HEIGHT);
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

// Surfaces the pool can still give, keeping some for whatever else the process makes.
size_t PoolRoom() {
  const auto& pool = PoolAllocator<Surface>::get();
  const uint64_t blocks = Surface::POOL_BYTES / pool.objectSize();
  return static_cast<size_t>(blocks - pool.bytesUsed() / pool.objectSize()) - 1000;
}

void SpriteFrame(benchmark::State& state, GLint filter, bool inOrder) {
  if (!HasDisplay()) {
    state.SkipWithError("no X display: run the benchmark under xvfb-run");
    return;
  }
  PoolAllocator<Surface>::get().setup();
  Scene* scene = TheScene();
  const size_t count = static_cast<size_t>(state.range(0));
  const size_t distinct = std::min(count, PoolRoom() / FRAMES * FRAMES);
  std::mt19937 random(1);
  std::uniform_int_distribution<int> left(0, IMAGE_WIDTH - SPRITE);
  std::uniform_int_distribution<int> top(0, IMAGE_HEIGHT - SPRITE);
  const auto& index = scene->atlas->resourceIndex();
  std::vector<std::unique_ptr<Surface>> sprites;
  sprites.reserve(distinct);
  for (size_t i = 0; i < distinct; ++i) {
    sprites.emplace_back(scene->composer->create(index.at(FrameName(static_cast<int>(i % FRAMES))), nullptr));
    sprites.back()->scale(static_cast<float>(SPRITE) / IMAGE_WIDTH, static_cast<float>(SPRITE) / IMAGE_HEIGHT);
  }
  // Pixel places to the image's [-1, 1] coordinates; the quad spans -1..1 times the scale.
  std::vector<glm::vec3> places(count);
  for (size_t i = 0; i < count; ++i) {
    const float x = -1.0f + 2.0f * (static_cast<float>(left(random)) + SPRITE / 2.0f) / IMAGE_WIDTH;
    const float y = 1.0f - 2.0f * (static_cast<float>(top(random)) + SPRITE / 2.0f) / IMAGE_HEIGHT;
    const float depth = -0.95f + 0.9f * static_cast<float>(i) / static_cast<float>(count);
    places[i] = {x, y, depth};
  }
  // The first sprite made the nearest: the frame's depths are then out of drawing order, which
  // keeps the depth test (and the discard of clear texels) on for every sprite.
  if (!inOrder) places.front().z = 0.95f;
  const unsigned atlasTexture = sprites.front()->texture;
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);

  SurfaceRenderer& renderer = *scene->renderer;
  GLFWwindow* window = scene->handle;
  const float pixel = 2.0f / IMAGE_WIDTH;
  int64_t frame = 0;
  const double processStart = ProcessSeconds();
  for (auto _ : state) {
    const float shift = frame++ % 2 == 0 ? pixel : 0.0f;
    renderer.begin();
    for (size_t i = 0; i < count; ++i) {
      // A multiple of the frame count apart, the surfaces reused show the same frame.
      Surface* sprite = sprites[i % distinct].get();
      sprite->translate(places[i].x + shift, places[i].y, places[i].z);
      renderer.draw(sprite, 1.0 / 60.0);
    }
    renderer.end();
    glfwSwapBuffers(window);
  }
  const double processSeconds = ProcessSeconds() - processStart;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Processor time of all threads per frame: less swayed than wall time by a busy machine.
  state.counters["cpu_ms"] = processSeconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["lit"] = LitShare(renderer);
  state.counters["surfaces"] = static_cast<double>(distinct);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

void BM_SpriteFrame(benchmark::State& state) {
  SpriteFrame(state, GL_LINEAR, true);
}

void BM_SpriteFrameNearest(benchmark::State& state) {
  SpriteFrame(state, GL_NEAREST, true);
}

void BM_SpriteFrameDepthTested(benchmark::State& state) {
  SpriteFrame(state, GL_LINEAR, false);
}

void BM_SpriteFrameDepthTestedNearest(benchmark::State& state) {
  SpriteFrame(state, GL_NEAREST, false);
}

BENCHMARK(BM_SpriteFrame)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpriteFrameNearest)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpriteFrameDepthTested)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpriteFrameDepthTestedNearest)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace Velkor
