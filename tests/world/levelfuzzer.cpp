// libFuzzer target: arbitrary level data must load or fail with an exception, never
// read out of bounds or leak the surfaces made before the failure.
// Seeds: tests/world/fuzzseeds/level (make_levelseeds writes them).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/logger.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "world/binaryloader.h"
#include "worlddata/levelfile.h"

// The loader's warnings (a number argument that is not finite) would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Velkor::Log::MaxLevel(Velkor::Log::error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Velkor;
  static ResourceIndex index{{"TILE", Resource{"tile", "TILE", false, {}, {}}}};
  static Pak::Atlas atlas(index, {}, nullptr, 0);
  static SurfaceComposer composer(&atlas, COMPOSER_HEADLESS);
  try {
    const LevelData level = ParseLevel(std::string(reinterpret_cast<const char*>(data), size), "fuzz.level");
    BinaryLoader loader(&composer, &index);
    SurfaceLayout layout = loader.build(level, "fuzz.level");
    FreeSurfaces(layout);
  } catch (const std::exception&) {
  }
  return 0;
}
