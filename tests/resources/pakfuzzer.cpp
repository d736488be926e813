// Feeds arbitrary bytes to the resource pack reader: it must fail cleanly with an
// exception, never crash or read out of bounds.
#include "app/logger.h"
#include "resources/atlas.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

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
  // Plain system calls: a file stream would allocate a buffer for every input.
  const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (out < 0) return 0;
  for (size_t written = 0; written < size;) {
    const ssize_t n = write(out, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  close(out);
  try {
    Velkor::Pak::Atlas::Parse(path);
  } catch (const std::exception&) {
  }
  return 0;
}
