// One room change as the stage makes it: from the sample start room, with slot one's player
// and the UI hub, the cavern read from its level file and built as a live room with its
// objects, their scripts and the room script, the player joining its physics; then the
// player goes back to the room it came from.
#include <benchmark/benchmark.h>

#include "core/config.h"
#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "sound/audioplayer.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/camera.h"
#include "render/debugwriter.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/scenegraph.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "samplecontent/rooms.h"
#include "ui/messagepump.h"
#include "world/areafactory.h"
#include "worlddata/mapreader.h"
#include "world/playablearea.h"

#include <boost/filesystem.hpp>

namespace Velkor {
namespace {

const std::string START_LEVEL = "duskspire/c01.level";

// Drops what the renderer hands over, so the benchmark needs no window.
class NoDraws : public SceneDrawTarget {
public:
  void pushViewMatrix(const glm::mat4&) override {}
  void draw(Surface*, double) override {}
  void popViewMatrix() override {}
};

// Every call does nothing, so music and effects can be requested without a sound device.
class Silence : public AudioPlayer {
public:
  void playBackgroundMusic(AudioType::Type, float) override {}
  void playSoundFx(AudioType::Type, float, bool) override {}
  void stopBackgroundMusic() override {}
  void volume(const AudioVolume&, int) override {}
  void update() override {}
};

void BM_EnterSampleRoom(benchmark::State& state) {
  // The pack and configuration paths below are relative, so the working directory moves to the
  // sample content and is put back at the end.
  const boost::filesystem::path previous = boost::filesystem::current_path();
  const boost::filesystem::path user = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
  boost::filesystem::create_directories(user);
  UserData::OverridePath(user.string());
  boost::filesystem::current_path(DUSK_SAMPLE_CONTENT);
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  ProfileApi::UsePath(Utf8::ToWide(user.string()));
  ProfileApi::UseConfiguration("data/config.json");
  {
    // This block closes before the configuration is cleared and the user folder removed, so the
    // objects set up from them are destroyed first.
    const std::unique_ptr<Pak::Atlas> pack = Pak::Atlas::Parse("resources.pak");
    SurfaceComposer composer(pack.get(), COMPOSER_HEADLESS);
    NoDraws draws;
    SurfaceRenderer renderer(&draws);
    EventAggregator events;
    Silence audio;
    I18n i18n(I18n::ReadLanguages(), Intl::DEFAULT_LANG);
    GameContext context;
    context.resources = pack->resourceIndex();
    context.composer = &composer;
    context.renderer = &renderer;
    context.events = &events;
    context.audio = &audio;
    context.i18n = &i18n;
    for (const auto& [font, scale] : {std::pair{Keys::Glyph::DEFAULT_FONT, 0.5f}, {Keys::Glyph::SMALL_GUI_FONT, 0.3f}})
      Font::Cache::get().add(font, scale, Font::MakeGlyphSheet(&composer, context.resources.at(font)));
    DebugWriter::Initialize(&context);
    {
      // The inner scope destroys the rooms, player and profile while the context, fonts and debug
      // writer still exist.
      Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
      Camera camera;
      UI::MessagePump pump(&context);
      Player player(&context, &profile, &camera, &pump);
      const AreaFactory factory(&context);
      // Built once, outside the timing, and declared after the player so that it is destroyed
      // before it.
      const std::unique_ptr<PlayableArea> from =
          factory.create(START_LEVEL, "", &camera, &player, &pump, nullptr, false);
      for (auto _ : state) {
        std::unique_ptr<PlayableArea> room =
            factory.create(Sample::CAVERN_LEVEL, Sample::CAVERN_WEST, &camera, &player, &pump, nullptr, false);
        benchmark::DoNotOptimize(room.get());
        // Only the creation above is timed; leaving the room is not part of the figure.
        state.PauseTiming();
        // The player is detached before the room is destroyed, so it is not left tied to a dead
        // room. Rejoining the start room then gives each iteration the same starting point.
        room->detachPlayer();
        room.reset();
        from->rejoinPlayer();
        state.ResumeTiming();
      }
      // The start room is destroyed at the end of this scope, before the player, so the player has
      // to leave it first.
      from->detachPlayer();
      state.SetLabel(Sample::CAVERN_LEVEL);
    }
    DebugWriter::Release();
    // The cache outlives this block but its glyph sheets were made through composer, so it is
    // emptied while composer is still alive.
    Font::Cache::get().clear();
  }
  ProfileApi::ClearConfiguration();
  boost::filesystem::current_path(previous);
  boost::filesystem::remove_all(user);
}
BENCHMARK(BM_EnterSampleRoom)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor
