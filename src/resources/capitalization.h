#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Velkor {

// Character unit (packed UTF-8, see UTF8String) to its upper-case unit, for the
// characters the game's fonts can show. Units without an entry have no upper case.
extern const std::unordered_map<uint32_t, uint32_t> Caps;

// A-Z to a-z; every other byte, UTF-8 included, stays as it is.
std::string LowerAscii(std::string text);

} // namespace Velkor
