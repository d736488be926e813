#pragma once

#include <string>

namespace Velkor::Sample {

// An Ogg Vorbis tone for every file of the sound table, each written once however
// many sounds share it: a few seconds for music, a short distinct beep for effects.
void WriteSounds(const std::string& root);

} // namespace Velkor::Sample
