// One frame of N sprites drawn through SurfaceRenderer into the off-screen image.
// Needs an X display: run under xvfb-run (or on a desktop).
#include "app/config.h"
#include "app/userdata.h"
#include "render/renderwindow.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "testpack.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Velkor {
namespace {

namespace fs = boost::filesystem;

constexpr int DISTINCT_SPRITES = 10000;

// Window, renderer and a one-sprite pack, made once for every run.
struct Scene {
  Scene() {
    folder = fs::temp_directory_path() / fs::unique_path("dusk-bench-%%%%%%");
    fs::create_directories(folder / "shaders");
    for (const char* name : {"simple.vert", "simple.frag", "postprocess.vert", "postprocess.frag", "color.glsl"})
      fs::copy_file(fs::path(DUSK_SHADER_DIR) / name, folder / "shaders" / name);
    fs::current_path(folder);
    UserData::OverridePath(folder.string());
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());

    Config::WindowParams params;
    params.Width = 1280;
    params.Height = 768;
    window = std::make_unique<RenderWindow>(CreateRenderWindow(params, "Duskspire"));
    renderer = std::make_unique<SurfaceRenderer>(window.get());
    Tests::TestPack pack(64, 64);
    pack.addImage("SPRITE", 0, 0, 16, 16, {200, 120, 40, 255});
    atlas = pack.build((folder / "resources.pak").string());
    composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_GPU);
    sprite = atlas->resourceIndex().at("SPRITE");
  }

  ~Scene() { fs::remove_all(folder); }

  fs::path folder;
  std::unique_ptr<RenderWindow> window;
  std::unique_ptr<SurfaceRenderer> renderer;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  Resource sprite;
};

Scene* TheScene() {
  static Scene scene;
  return &scene;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

void BM_FrameOfSprites(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no X display: run the benchmark under xvfb-run");
    return;
  }
  Scene* scene = TheScene();
  const int count = static_cast<int>(state.range(0));
  // The surface pool holds fewer than 50,000 surfaces, so larger frames draw some twice.
  std::vector<std::unique_ptr<Surface>> sprites;
  for (int i = 0; i < std::min(count, DISTINCT_SPRITES); ++i) {
    sprites.emplace_back(scene->composer->create(scene->sprite, nullptr));
    sprites.back()->scaleGrid(0.5f, 0.5f);
    sprites.back()->translate(-1.0f + 0.0019f * (i % 1000), 1.0f - 0.03f * ((i / 1000) % 60), 0.01f * (i % 7));
  }

  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene->renderer->begin();
    for (int i = 0; i < count; ++i) scene->renderer->draw(sprites[i % sprites.size()].get(), 1.0 / 60.0);
    scene->renderer->end();
    glFinish();  // count the GPU's share of the frame too
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["fps"] = static_cast<double>(state.iterations()) / seconds;
  state.counters["us_per_sprite"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * count);
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_FrameOfSprites)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor
