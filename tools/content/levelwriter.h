#pragma once

#include <string>

#include "worlddata/levelfile.h"

namespace Velkor::Content {

// The binary form of a level, as ParseLevel reads it.
std::string SerializeLevel(const LevelData& data);

// gzip-compresses level data.
std::string CompressLevel(const std::string& bytes);

// Writes the level, gzip-compressed, where the game looks for it in that state:
// root/data/bin/<2 hex>/<38 hex>. Returns the path written.
std::string WriteLevel(const std::string& root, const std::string& level, int state, const LevelData& data);

} // namespace Velkor::Content
