// Feeds arbitrary bytes to the resource pack reader: it must fail cleanly with an
// exception, never crash or read out of bounds.
#include "app/logger.h"
#include "resources/atlas.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// The reader takes a path, so each input goes into one in-memory file opened by its
// /proc name. A file on disk that is truncated and rewritten is flushed on every close,
// which made the run wait on the disk for each input.
struct ScratchFile {
  ScratchFile() {
    fd = memfd_create("dusk-fuzz-pak", 0);
    if (fd < 0) std::abort();
    path = "/proc/self/fd/" + std::to_string(fd);
  }
  ~ScratchFile() { close(fd); }
  int fd = -1;
  std::string path;
};
} // namespace

// The reader's trace lines would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Velkor::Log::MaxLevel(Velkor::Log::error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile scratch;
  if (ftruncate(scratch.fd, 0) != 0) std::abort();
  for (size_t written = 0; written < size;) {
    const ssize_t n = pwrite(scratch.fd, data + written, size - written, static_cast<off_t>(written));
    if (n <= 0) std::abort();
    written += static_cast<size_t>(n);
  }
  try {
    Velkor::Pak::Atlas::Parse(scratch.path);
  } catch (const std::exception&) {
  }
  return 0;
}
