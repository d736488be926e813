// libFuzzer target: arbitrary level data must load or fail with an exception, never
// read out of bounds or leak the surfaces made before the failure.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "world/binaryloader.h"
#include "world/levelfile.h"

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
