// Feeds arbitrary bytes to the resource pack reader: it must fail cleanly with an
// exception, never crash or read out of bounds. Seeds: tests/resources/fuzzseeds/pak.
#include "core/logger.h"
#include "resources/atlas.h"
#include "support/fuzzscratch.h"

#include <cstdint>
#include <exception>

// The reader's trace lines would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Velkor::Log::MaxLevel(Velkor::Log::error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Velkor::Tests::FuzzScratch scratch;
  scratch.write(data, size);
  try {
    Velkor::Pak::Atlas::Parse(scratch.path());
  } catch (const std::exception&) {
  }
  return 0;
}
