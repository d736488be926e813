// The last story checkpoint from any save: the whole chain of 28 checkpoints, each writing
// the save file at most of its steps, on the sample content's data files.
#include <benchmark/benchmark.h>

#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "devtools/console.h"
#include "devtools/fakeplayer.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/fontcache.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"

#include <boost/filesystem.hpp>

namespace Velkor {
namespace {

// Times one console command that carries a story save forward, from sending the text until the
// call returns. The profile, fake player, console and headless composer are built once, so each
// iteration after the first starts from the state the one before it left. The working directory,
// configuration and font cache are shared by the whole process, so they are set up before the loop
// and put back or emptied after it.
void BM_ProgressToTheLastCheckpoint(benchmark::State& state) {
  const boost::filesystem::path previous = boost::filesystem::current_path();
  const boost::filesystem::path saves = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
  boost::filesystem::create_directories(saves);
  // The settings file goes there too, never into the real user's folder.
  UserData::OverridePath(saves.string());
  // Entered before the configuration and the pack are opened, as both are named by relative paths.
  boost::filesystem::current_path(DUSK_SAMPLE_CONTENT);
  ProfileApi::UsePath(Utf8::ToWide(saves.string()));
  ProfileApi::UseConfiguration("data/config.json");
  {
    const std::unique_ptr<Pak::Atlas> pack = Pak::Atlas::Parse("resources.pak");
    SurfaceComposer composer(pack.get(), COMPOSER_HEADLESS);
    EventAggregator events;
    GameContext context;
    context.resources = pack->resourceIndex();
    context.composer = &composer;
    context.events = &events;
    for (const auto& [font, scale] :
         {std::pair{"RESOURCES\\FONT\\DEFAULT", 0.5f}, {"RESOURCES\\FONT\\SMALL-GUI", 0.3f}})
      Font::Cache::get().add(font, scale, Font::MakeGlyphSheet(&composer, context.resources.at(font)));
    Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    Tests::FakePlayer player(&profile);
    Console console(&context);
    console.setPlayerLink(&player);
    for (auto _ : state) {
      console.send("progress ardur3");
      // The clear command runs in every iteration but is left out of the measured time.
      state.PauseTiming();
      console.send("clear");
      state.ResumeTiming();
    }
    state.SetLabel("progress ardur3");
    console.setPlayerLink(nullptr);
    // The sheets were made with this block's composer, while the cache outlives the block.
    Font::Cache::get().clear();
  }
  ProfileApi::ClearConfiguration();
  boost::filesystem::current_path(previous);
  boost::filesystem::remove_all(saves);
}
BENCHMARK(BM_ProgressToTheLastCheckpoint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor
