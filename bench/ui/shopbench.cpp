// One frame of the vendor's goods grid with eight goods from a Lua script, on the sample
// content's pictures and texts, draws discarded: the grid asks every good's script three
// questions a frame and the selected one two more.
#include "core/config.h"
#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/camera.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/scenegraph.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "scripting/scriptenvironment.h"
#include "ui/messagepump.h"
#include "worlddata/mapreader.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>

#include <memory>
#include <string>

namespace Velkor {
namespace {

namespace fs = boost::filesystem;

constexpr double FRAME = 1.0 / 60.0;
const std::string SAMPLE = DUSK_SAMPLE_CONTENT;

// Eight goods whose answers change as a shop's do: prices read from a table, one sold out.
const char* const GOODS = R"(
local looks = {"heart", "bottle", "relic"}
local goods = {}
for i = 1, 8 do
  local price = i * 25
  goods[i] = {
    title = function() return "Good " .. i end,
    description = function() return "The good numbered " .. i .. ", for the grid." end,
    price = function() return price end,
    sold_out = function() return i == 3 end,
    available = function() return i % 2 == 0 end,
    icon = function() return looks[i % 3 + 1] end,
    icon_na = function() return looks[i % 3 + 1] .. "_na" end,
    consume = function() end,
  }
end
function main()
  ui:shop({{name = "Merchant", portrait = "RESOURCES\\PORTRAITS\\MERCHANT"}},
          {{actor = "Merchant", lines = {"Gold buys what words cannot."}}}, goods)
end
)";

class Discard : public SceneDrawTarget {
public:
  void pushViewMatrix(const glm::mat4&) override {}
  void draw(Surface*, double) override {}
  void popViewMatrix() override {}
};

// The sample's pack without a GPU, a profile in a folder of its own, the player, and the
// vendor opened by the script with its goods grid chosen and shown.
struct ShopScene {
  ShopScene() {
    fs::current_path(SAMPLE);
    folder = fs::temp_directory_path() / fs::unique_path("dusk-shopbench-%%%%%%");
    fs::create_directories(folder);
    UserData::OverridePath(folder.string());
    ProfileApi::UsePath(Utf8::ToWide(folder.string()));
    ProfileApi::UseConfiguration("data/config.json");
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
    atlas = Pak::Atlas::Parse("resources.pak");
    composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_HEADLESS);
    i18n = std::make_unique<I18n>(Intl::ReadAllLanguages(), Intl::DEFAULT_LANG);
    context.resources = atlas->resourceIndex();
    context.composer = composer.get();
    context.renderer = &renderer;
    context.events = &events;
    context.i18n = i18n.get();
    Font::Cache::get().clear();
    for (const auto& [font, scale] : {std::pair<std::string, float>{Keys::Glyph::DEFAULT_FONT, 0.5f},
                                      {Keys::Glyph::SMALL_GUI_FONT, 0.3f}})
      Font::Cache::get().add(font, scale, Font::MakeGlyphSheet(composer.get(), context.resources.at(font)));
    profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    profile->increaseGold(100);
    player = std::make_unique<Player>(&context, profile.get(), &camera, &pump);
    script = std::make_unique<ScriptEnvironment>(GOODS, "bench.level", nullptr, ScriptEnvironment::TEXT,
                                                 player.get(), &events, profile.get(), nullptr, nullptr, &pump,
                                                 nullptr, i18n.get(), nullptr, ProfileConst::QUEST_FILE);
    pump.guiActionKeyPressed(GuiAction::Ok);  // the shop entry
    pump.update(FRAME);                       // the grid takes the greeting's place
  }

  ~ShopScene() {
    while (!pump.elements.empty()) pump.elements.pop();
    script.reset();
    player.reset();
    profile.reset();
    ProfileApi::ClearConfiguration();
    Font::Cache::get().clear();
    fs::remove_all(folder);
  }

  fs::path folder;
  Discard discard;
  SurfaceRenderer renderer{&discard};
  EventAggregator events;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  std::unique_ptr<I18n> i18n;
  GameContext context;
  Camera camera;
  UI::MessagePump pump{&context};
  std::unique_ptr<Profile> profile;
  std::unique_ptr<Player> player;
  std::unique_ptr<ScriptEnvironment> script;
};

void BM_ShopFrameWithEightGoods(benchmark::State& state) {
  ShopScene scene;
  for (auto _ : state) scene.pump.update(FRAME);
}

BENCHMARK(BM_ShopFrameWithEightGoods)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Velkor
