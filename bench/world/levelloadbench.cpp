/*
 * Times loading a generated level file and freeing its surfaces: the level is serialized,
 * compressed and written once, then each iteration reads it with a new loader over an atlas built
 * from an empty index.
 */
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/atomicfile.h"
#include "content/levelwriter.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "world/binaryloader.h"
#include "render/layout.h"
#include "worlddata/levelfile.h"

namespace Velkor {
namespace {

// A level just under 256 KiB of data: colour rectangles with a string argument each.
LevelData LargeLevel() {
  LevelData data;
  data.levelName = "bench/large.level";
  data.resourceNames = {"#336699"};
  LevelRecord record;
  record.kind = 3;
  record.scaleX = 0.04f;
  record.scaleY = 0.0666f;
  record.arguments = {{"label", "a bench argument", ParsedArg::STRING}};
  const size_t recordBytes = Content::SerializeLevel(LevelData{}).size();
  data.records.push_back(record);
  // The level name and resource name are counted here too, so this overstates one record; the
  // division below then errs towards fewer records, which helps keep the level under
  // LEVEL_MAX_BYTES.
  const size_t perRecord = Content::SerializeLevel(data).size() - recordBytes;
  data.records.resize((LEVEL_MAX_BYTES - recordBytes - 64) / perRecord, record);
  return data;
}

void BM_LoadLargeLevel(benchmark::State& state) {
  const std::string path = "bench-large-level.gz";
  const std::string bytes = Content::SerializeLevel(LargeLevel());
  IO::WriteFileAtomically(path, Content::CompressLevel(bytes));
  ResourceIndex index;
  Pak::Atlas atlas(index, {}, nullptr, 0);
  SurfaceComposer composer(&atlas, COMPOSER_HEADLESS);
  for (auto _ : state) {
    BinaryLoader loader(&composer, &index);
    SurfaceLayout layout = loader.load(path);
    benchmark::DoNotOptimize(layout.surfaces.data());
    FreeSurfaces(layout);
  }
  // Counts the size before compression, so the rate is level data produced, not file bytes read.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadLargeLevel)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor
