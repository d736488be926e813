#pragma once

#include <string>

namespace Velkor::Sample {

// An Ogg Vorbis tone for every file of the sound table, each written once however
// many sounds share it: a few seconds for music, a short distinct beep for effects.
void WriteSounds(const std::string& root);

// Whether a file of the sound table is music rather than an effect.
bool IsMusic(const std::string& file);

} // namespace Velkor::Sample
