// Building a room of many surfaces and objects, and one render pass over its live objects.
#include <benchmark/benchmark.h>

#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "render/camera.h"
#include "render/scenegraph.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "world/binaryloader.h"
#include "world/playablearea.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <memory>

namespace Velkor {
namespace {

// Times turning a stored level into a live room, and one render call over a room whose draws do
// nothing. A fixture enters a temporary folder of its own, fills a resource index by hand, writes
// a level file there and loads it back through a headless composer. The level must be written
// before a room is built, and the fixture must outlive its rooms, which are handed pointers to its
// context, camera and draw target.
class NoDraws : public SceneDrawTarget {
public:
  void pushViewMatrix(const glm::mat4&) override {}
  void draw(Surface*, double) override {}
  void popViewMatrix() override {}
};

// A content folder of its own with the data files a room reads, and a resource index of
// tiles and object kinds.
class Bench {
public:
  Bench() : root_(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("dusk-bench-%%%%%%")) {
    boost::filesystem::create_directories(root_ / "data");
    std::ofstream(root_ / "data" / "config.json")
        << R"({"areas": {}, "config": {"default": {"name": "a", "banner": "b",
             "map_color": {"r": 1, "g": 2, "b": 3}, "map_highlight": {"r": 4, "g": 5, "b": 6}}}})";
    previous_ = boost::filesystem::current_path();
    // The level is written and loaded by relative paths, so this folder has to stay the working
    // directory until the destructor.
    boost::filesystem::current_path(root_);
    add("TILE", 0, true);
    add("COIN", 27, false);
    add("DOOR", 2, false);
    add("PLATFORM", 7, true);
    add("PROXY", 20, true);
    context_.composer = &composer_;
    context_.events = &events_;
  }
  ~Bench() {
    boost::filesystem::current_path(previous_);
    boost::filesystem::remove_all(root_);
  }

  // tiles surfaces of scenery and objects room objects, spread over a room ten screens wide.
  void write(int tiles, int objects) {
    Content::LevelBuilder level("bench/room.level");
    level.setBounds(-125, 125, -7, 7);
    // Rows of 250 from the bottom up: with 1500 tiles, i = 1499 lands at x = 124, y = -2, below
    // the objects, whose rows start at y = 0.
    for (int i = 0; i < tiles; ++i) level.place("TILE", static_cast<float>(i % 250 - 125), static_cast<float>(-7 + i / 250));
    const char* kinds[] = {"COIN", "DOOR", "PLATFORM", "PROXY"};
    for (int i = 0; i < objects; ++i)
      level.place(kinds[i % 4], static_cast<float>(i % 250 - 125), static_cast<float>(i / 250), 1, 1, 0.5f);
    Content::WriteLevel(".", level.data.levelName, 0, level.data);
  }

  std::unique_ptr<PlayableArea> build() {
    BinaryLoader loader(&composer_, &context_.resources);
    return std::make_unique<PlayableArea>(loader.load("bench/room.level", 0), &context_, &camera_, nullptr, nullptr,
                                          "bench/room.level", "", nullptr, false, &draws_);
  }

private:
  void add(const std::string& name, int type, bool solid) {
    // Each resource gets a 16 by 16 cell of its own: the five added start at rows 0, 16, 32, 48
    // and 64.
    atlas_.atlasMap()["atlas-" + name] = Pak::AtlasTexel{0, row_, 16, 16};
    row_ += 16;
    Resource& resource = context_.resources[name];
    resource.name = name;
    resource.atlasKey = "atlas-" + name;
    resource.property.type = type;
    resource.property.resolve = solid;
  }

  boost::filesystem::path root_, previous_;
  EventAggregator events_;
  Pak::Atlas atlas_{{}, {}, nullptr, 0};
  // Takes the address of atlas_, so it is declared after it and destroyed before it.
  SurfaceComposer composer_{&atlas_, COMPOSER_HEADLESS};
  GameContext context_;
  Camera camera_;
  NoDraws draws_;
  int row_ = 0;
};

void BM_BuildRoom(benchmark::State& state) {
  Bench bench;
  bench.write(2000 - 500, 500);
  for (auto _ : state) {
    std::unique_ptr<PlayableArea> room = bench.build();
    benchmark::DoNotOptimize(room.get());
    state.PauseTiming();
    // Destroyed by hand while the clock is stopped; left to the end of the scope, it would be
    // timed.
    room.reset();
    state.ResumeTiming();
  }
  state.SetLabel("2000 surfaces, 500 objects");
}
BENCHMARK(BM_BuildRoom)->Unit(benchmark::kMillisecond);

void BM_RenderPass(benchmark::State& state) {
  Bench bench;
  bench.write(0, 1000);
  std::unique_ptr<PlayableArea> room = bench.build();
  // The room is stepped once, off the clock, and not again, so the loop times rendering alone.
  room->advance(1.0 / 60.0);
  for (auto _ : state) room->render();
  state.SetLabel("1000 live objects");
}
BENCHMARK(BM_RenderPass)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Velkor
