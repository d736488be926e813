#include "core/exceptions.h"
#include "profile/serializer.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Any bytes either load as a profile or are refused with a ProfileException.
// Seeds: tests/profile/fuzzseeds/profile (make_profileseeds writes them).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Velkor::DeserializeBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const Velkor::ProfileException&) {
  }
  return 0;
}
