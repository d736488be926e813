// Feeds arbitrary bytes to the resource pack reader: it must fail cleanly with an
// exception, never crash or read out of bounds.
#include "app/logger.h"
#include "resources/atlas.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// One scratch file per fuzzing process, removed when it exits.
struct ScratchFile {
  std::string path = (std::filesystem::temp_directory_path() / ("dusk-fuzz-" + std::to_string(getpid()) + ".pak")).string();
  ~ScratchFile() { std::filesystem::remove(path); }
};
} // namespace

// The reader's trace lines would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Velkor::Log::MaxLevel(Velkor::Log::error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile scratch;
  const std::string& path = scratch.path;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    Velkor::Pak::Atlas::Parse(path);
  } catch (const std::exception&) {
  }
  return 0;
}
