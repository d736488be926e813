#pragma once

#include <string>

namespace Velkor {

// "data/bin/<2 hex>/<38 hex>" of the SHA-1 of the level's file name for that state.
std::string LevelFilePath(const std::string& level, int state);

} // namespace Velkor
