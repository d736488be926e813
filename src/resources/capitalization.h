#pragma once

#include <cstdint>
#include <unordered_map>

namespace Velkor {

// Character unit (packed UTF-8, see UTF8String) to its upper-case unit, for the
// characters the game's fonts can show. Units without an entry have no upper case.
extern const std::unordered_map<uint32_t, uint32_t> Caps;

} // namespace Velkor
