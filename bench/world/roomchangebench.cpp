// One room change: the sample cavern read from its level file and built as a live room,
// with its objects, their scripts and the room script, as the stage asks the factory for it.
#include <benchmark/benchmark.h>

#include "app/eventaggregator.h"
#include "app/gamecontext.h"
#include "render/camera.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "samplecontent/rooms.h"
#include "world/areafactory.h"
#include "world/playablearea.h"

#include <boost/filesystem.hpp>

namespace Velkor {
namespace {

void BM_EnterSampleRoom(benchmark::State& state) {
  const boost::filesystem::path previous = boost::filesystem::current_path();
  boost::filesystem::current_path(DUSK_SAMPLE_CONTENT);
  {
    const std::unique_ptr<Pak::Atlas> pack = Pak::Atlas::Parse("resources.pak");
    SurfaceComposer composer(pack.get(), COMPOSER_HEADLESS);
    EventAggregator events;
    GameContext context;
    context.resources = pack->resourceIndex();
    context.composer = &composer;
    context.events = &events;
    Camera camera;
    const AreaFactory factory(&context);
    for (auto _ : state) {
      std::unique_ptr<PlayableArea> room =
          factory.create(Sample::CAVERN_LEVEL, Sample::CAVERN_WEST, &camera, nullptr, nullptr, nullptr, false);
      benchmark::DoNotOptimize(room.get());
      state.PauseTiming();
      room.reset();
      state.ResumeTiming();
    }
    state.SetLabel(Sample::CAVERN_LEVEL);
  }
  boost::filesystem::current_path(previous);
}
BENCHMARK(BM_EnterSampleRoom)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor
