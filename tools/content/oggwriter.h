#pragma once

#include <string>

namespace Velkor::Content {

// A plain sine tone with a short fade at both ends, so it starts and ends without a click.
struct Tone {
  double frequency = 440.0; // Hz
  double seconds = 0.25;
  double amplitude = 0.5; // of full scale, 0 to 1
  int rate = 44100;       // samples per second
  int channels = 1;       // 1 or 2; both channels carry the same tone
};

// The tone as an Ogg Vorbis stream. The same tone always gives the same bytes.
std::string EncodeOggTone(const Tone& tone);

// Writes the tone to path, creating the folders it needs.
void WriteOggTone(const std::string& path, const Tone& tone);

} // namespace Velkor::Content
