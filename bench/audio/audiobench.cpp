// What a sound request costs the main thread once its source is cached: a volume change and a
// play request. Run with ALSOFT_DRIVERS=null on a machine without sound.
#include "audio/caudioplayer.h"
#include "content/oggwriter.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>

using namespace Velkor;

namespace {

// A tone in a fresh folder, removed when the benchmark ends.
struct ToneFolder {
  ToneFolder() : path(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("dusk-bench-%%%%-%%%%")) {
    Content::WriteOggTone((path / "tone.ogg").string(), {440.0, 2.0});
  }
  ~ToneFolder() { boost::filesystem::remove_all(path); }
  std::unordered_map<AudioType::Type, std::string> table() const { return {{6, (path / "tone.ogg").string()}}; }
  boost::filesystem::path path;
};

void BM_ForcedEffect(benchmark::State& state) {
  const ToneFolder folder;
  CAudioPlayer player(folder.table());
  player.playSoundFx(6, 1.0f, true);
  for (auto _ : state) player.playSoundFx(6, 1.0f, true);
}
BENCHMARK(BM_ForcedEffect);

void BM_EffectStillPlaying(benchmark::State& state) {
  const ToneFolder folder;
  CAudioPlayer player(folder.table());
  player.playSoundFx(6, 1.0f, true);
  for (auto _ : state) player.playSoundFx(6, 0.5f, false);
}
BENCHMARK(BM_EffectStillPlaying);

} // namespace
