#pragma once

#include "sound/audiotype.h"

#include <string>
#include <unordered_map>

namespace Velkor::Audio {

// The sound table: every sound number to its Ogg Vorbis file, relative to the working directory.
std::unordered_map<AudioType::Type, std::string> audioMap();

} // namespace Velkor::Audio
