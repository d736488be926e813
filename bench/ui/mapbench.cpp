// One frame of the open big map and the minimap over a generated map of 2,000 rooms, with
// the sample content's pictures: once only the screens' own work (draws discarded), and
// once through the renderer into the off-screen image, which needs an X display
// (run under xvfb-run).
#include "core/config.h"
#include "core/gamecontext.h"
#include "core/jsonio.h"
#include "core/language.h"
#include "core/userdata.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/renderwindow.h"
#include "render/scenegraph.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "ui/map/bigmapelement.h"
#include "ui/map/mapplayer.h"
#include "ui/map/minimap.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <boost/property_tree/ptree.hpp>
#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace Velkor {
namespace {

namespace fs = boost::filesystem;
using boost::property_tree::ptree;

constexpr int COLUMNS = 50;
constexpr int ROWS = 40;  // 2,000 rooms
constexpr double FRAME = 1.0 / 60.0;
const std::string SAMPLE = DUSK_SAMPLE_CONTENT;

std::string Level(int column, int row) {
  return "area-" + std::to_string((column / 10 + row / 10) % 8) + "/r" + std::to_string(column) + "-" +
         std::to_string(row) + ".level";
}

ptree Colour(int r, int g, int b) {
  ptree colour;
  colour.put("r", r);
  colour.put("g", g);
  colour.put("b", b);
  return colour;
}

// Eight areas in palette colours over a grid of screen-sized rooms (40 x 24 map units),
// each with a door, a portal and two icons.
void WriteWorld(const fs::path& folder) {
  const int colours[8][3] = {{0, 136, 136}, {0, 168, 68}, {216, 0, 204}, {0, 120, 248},
                             {172, 124, 0}, {0, 0, 252},  {0, 88, 0},    {168, 16, 0}};
  ptree areas;
  for (int a = 0; a < 8; ++a) {
    ptree area;
    area.put("name", "area.duskspire");
    area.put("banner", "area.duskspire");
    area.add_child("map_color", Colour(colours[a][0], colours[a][1], colours[a][2]));
    area.add_child("map_highlight", Colour(248, 216, 120));
    areas.push_back({"area-" + std::to_string(a), area});
  }
  ptree defaults;
  defaults.put("name", "area.duskspire");
  defaults.put("banner", "area.duskspire");
  ptree config;
  config.add_child("areas", areas);
  config.add_child("config.default", defaults);

  ptree world;
  for (int column = 0; column < COLUMNS; ++column)
    for (int row = 0; row < ROWS; ++row) {
      const float x = 40.0f * column, y = 24.0f * row;
      ptree room;
      room.put("placement", (column + row) % 5 == 0 ? 1 : 0);
      room.put("x", x);
      room.put("y", y);
      room.put("width", 40);
      room.put("height", 24);
      ptree icons;
      icons.push_back({"", ptree("RESOURCES\\ICONS\\CHECKPOINT")});
      icons.push_back({"", ptree("RESOURCES\\ICONS\\ITEM")});
      room.add_child("icons", icons);
      ptree portal;
      portal.put("x", x + 40);
      portal.put("y", y + 12);
      portal.put("width", 1);
      portal.put("height", 1);
      portal.put("id", "east");
      ptree portals;
      portals.push_back({"", portal});
      room.add_child("portals", portals);
      ptree door;
      door.put("x", x + 20);
      door.put("y", y);
      door.put("id", "door");
      ptree doors;
      doors.push_back({"", door});
      room.add_child("doors", doors);
      world.push_back({Level(column, row), room});
    }
  ptree worlds;
  worlds.push_back({"", world});
  ptree map;
  map.add_child("worlds", worlds);
  fs::create_directories(folder / "data");
  Json::WriteFile((folder / "data/config.json").string(), config);
  Json::WriteFile((folder / "data/map.json").string(), map);
}

struct Walker : UI::MapPlayer {
  Profile* getProfile() const override { return profile; }
  std::string currentlyIn() const override { return Level(COLUMNS / 2, ROWS / 2); }
  float levelTraversalInX() const override { return 0.4f; }
  float levelTraversalInY() const override { return 0.6f; }
  Point screenCoords() const override { return Point{0.0f, 0.0f}; }
  Profile* profile = nullptr;
};

class Discard : public SceneDrawTarget {
public:
  void pushViewMatrix(const glm::mat4&) override {}
  void draw(Surface*, double) override { ++draws; }
  void popViewMatrix() override {}
  long draws = 0;
};

// The generated world in a folder of its own, the sample pictures and texts, a profile
// that has seen every room and visited two in three, and the two screens.
struct MapScene {
  explicit MapScene(bool gpu) {
    folder = fs::temp_directory_path() / fs::unique_path("dusk-mapbench-%%%%%%");
    WriteWorld(folder);
    fs::create_directories(folder / "shaders");
    for (const auto& entry : fs::directory_iterator(fs::path(SAMPLE) / "shaders"))
      fs::copy_file(entry.path(), folder / "shaders" / entry.path().filename());
    fs::create_directory_symlink(fs::path(SAMPLE) / "lang", folder / "lang");
    fs::current_path(folder);
    UserData::OverridePath(folder.string());
    ProfileApi::UsePath(folder.wstring());
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());

    if (gpu) {
      Config::WindowParams params;
      params.Width = 1280;
      params.Height = 768;
      window = std::make_unique<RenderWindow>(CreateRenderWindow(params, "Duskspire"));
      renderer = std::make_unique<SurfaceRenderer>(window.get());
    } else {
      renderer = std::make_unique<SurfaceRenderer>(&discard);
    }
    atlas = Pak::Atlas::Parse(SAMPLE + "/resources.pak");
    composer = std::make_unique<SurfaceComposer>(atlas.get(), gpu ? COMPOSER_GPU : COMPOSER_HEADLESS);
    i18n = std::make_unique<I18n>(Intl::ReadAllLanguages(), Intl::DEFAULT_LANG);
    context.resources = atlas->resourceIndex();
    context.composer = composer.get();
    context.renderer = renderer.get();
    context.i18n = i18n.get();
    Font::Cache::get().clear();
    for (const auto& [font, scale] : {std::pair<std::string, float>{Keys::Glyph::DEFAULT_FONT, 0.5f},
                                      {Keys::Glyph::SMALL_GUI_FONT, 0.3f}})
      Font::Cache::get().add(font, scale, Font::MakeGlyphSheet(composer.get(), context.resources.at(font)));

    profile = std::make_unique<Profile>(ProfileNumber::One, "quests.json", "data/map.json", false);
    for (int column = 0; column < COLUMNS; ++column)
      for (int row = 0; row < ROWS; ++row) {
        if ((column + row) % 3 != 0) profile->visitMapRoom(Level(column, row), "east");
        else profile->showMapRoom(Level(column, row));
      }
    player.profile = profile.get();
    bigMap = std::make_unique<UI::BigMapElement>(&context, &player);
    miniMap = std::make_unique<UI::MiniMap>(&context, &player);
    // Everything is read: the folder can go.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
  }

  ~MapScene() {
    bigMap.reset();
    miniMap.reset();
    Font::Cache::get().clear();
  }

  void frame() {
    bigMap->update(FRAME);
    miniMap->update(FRAME, false);
  }

  fs::path folder;
  Discard discard;
  std::unique_ptr<RenderWindow> window;
  std::unique_ptr<SurfaceRenderer> renderer;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  std::unique_ptr<I18n> i18n;
  GameContext context;
  std::unique_ptr<Profile> profile;
  Walker player;
  std::unique_ptr<UI::BigMapElement> bigMap;
  std::unique_ptr<UI::MiniMap> miniMap;
};

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

// One scene at a time (the surface pool holds one scene's rooms, twice over), kept
// while the mode stays. The last one is left to the end of the process: the pools and
// caches it uses are statics that may go first.
MapScene* Scene(bool gpu) {
  static MapScene* scene = nullptr;
  static bool sceneGpu = false;
  if (scene == nullptr || sceneGpu != gpu) {
    delete scene;
    scene = new MapScene(gpu);
    sceneGpu = gpu;
    // Before the statics go, the glyph sheets go back to their pool.
    static const int once = std::atexit([] { Font::Cache::get().clear(); });
    (void)once;
  }
  return scene;
}

// Processor time of the calling thread, in seconds.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// panning: the right arrow is held, so every frame draws every room afresh instead of
// handing the renderer the quads of the last frame again.
void RunFrames(benchmark::State& state, bool gpu, bool panning = false) {
  MapScene* scene = Scene(gpu);
  // Closing resets the zoom to level 3; from there range(0) steps out, where the page
  // takes in the most rooms.
  scene->bigMap->hide();
  scene->bigMap->show();
  for (int i = 0; i < state.range(0); ++i) scene->bigMap->actionKeyPressed(GuiAction::L1);
  if (panning) scene->bigMap->actionKeyPressed(GuiAction::Right);
  double seconds = 0.0;
  // The main thread's time split: the screens (with the renderer's batching of what they
  // draw) and the frame's end, where the driver takes the batch.
  double screens = 0.0;
  double end = 0.0;
  const int flushesBefore = scene->renderer->earlyFlushes();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene->renderer->begin();
    const double before = ThreadSeconds();
    scene->frame();
    const double between = ThreadSeconds();
    scene->renderer->end();
    if (gpu) glFinish();  // the GPU's share of the frame too
    const double after = ThreadSeconds();
    screens += between - before;
    end += after - between;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (panning) scene->bigMap->actionKeyReleased(GuiAction::Right);
  const double frames = static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = seconds * 1000.0 / frames;
  state.counters["screens_cpu_ms"] = screens * 1000.0 / frames;
  state.counters["end_cpu_ms"] = end * 1000.0 / frames;
  // Batches drawn before the frame's end: each one is a driver call inside the screens' share.
  state.counters["early_flushes"] = (scene->renderer->earlyFlushes() - flushesBefore) / frames;
  // Surfaces handed to the renderer per frame: the driver's share grows with them.
  if (!gpu) {
    scene->discard.draws = 0;
    scene->frame();
    state.counters["surfaces"] = static_cast<double>(scene->discard.draws);
  }
}

void BM_MapScreensOwnWork(benchmark::State& state) { RunFrames(state, false); }

void BM_MapScreensDrawn(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no X display: run the benchmark under xvfb-run");
    return;
  }
  RunFrames(state, true);
}

void BM_MapScreensPanned(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no X display: run the benchmark under xvfb-run");
    return;
  }
  RunFrames(state, true, true);
}

// Arguments: zoom steps out from the default (level 3).
BENCHMARK(BM_MapScreensOwnWork)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapScreensDrawn)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapScreensPanned)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor
