/*
 * Synthesizes a sine tone and encodes it as Ogg Vorbis in memory. EncodeOggTone computes the
 * samples block by block into the encoder's own buffer; Encoder turns them into packets, packs
 * those into Ogg pages and gathers the bytes. Each block needs buffer() first and then wrote()
 * with the same count, and finish() comes last, once.
 */
#include "content/oggwriter.h"

#include "core/atomicfile.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cmath>
#include <stdexcept>
#include <vorbis/vorbisenc.h>

namespace Velkor::Content {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr double FADE_SECONDS = 0.005;
constexpr float QUALITY = 0.3f;
constexpr long BLOCK_FRAMES = 1024;

// Owns the encoder state for one stream.
class Encoder {
public:
  explicit Encoder(const Tone& tone) {
    vorbis_info_init(&info_);
    // When a constructor throws, the destructor does not run, so the info set up so far is cleared
    // here.
    if (vorbis_encode_init_vbr(&info_, tone.channels, tone.rate, QUALITY) != 0) {
      vorbis_info_clear(&info_);
      throw std::invalid_argument("Cannot encode a tone of " + std::to_string(tone.channels) + " channels at " +
                                  std::to_string(tone.rate) + " Hz");
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    // A fixed serial number keeps the output reproducible.
    ogg_stream_init(&stream_, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &commentHeader);
    ogg_stream_packetin(&stream_, &codeHeader);
    ogg_page page;
    // The headers stand on pages of their own, before any audio.
    while (ogg_stream_flush(&stream_, &page) != 0) append(page);
  }

  // Clears in the reverse order of the set-up: block and dsp state refer to what was initialized
  // before them, so the info has to go last.
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }

  // A copy would share the libraries' heap buffers, and both destructors would free them.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  float** buffer(long frames) { return vorbis_analysis_buffer(&dsp_, static_cast<int>(frames)); }

  // Hands over frames written into buffer(); zero frames ends the stream.
  void wrote(long frames) {
    vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
    // The encoder holds samples back until a block is complete, so one call may yield no block or
    // several.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      // Packets pass through the bitrate engine, and a page comes out once enough of them have
      // gathered; until then they wait in the stream.
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) append(page);
      }
    }
  }

  std::string finish() {
    // Zero frames marks the end, which releases the held samples. The flush below then forces out
    // the last page, even if it is only partly filled.
    wrote(0);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) append(page);
    return std::move(bytes_);
  }

private:
  void append(const ogg_page& page) {
    bytes_.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    bytes_.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  std::string bytes_;
};

} // namespace

std::string EncodeOggTone(const Tone& tone) {
  if (tone.seconds <= 0.0 || tone.rate <= 0 || tone.channels < 1 || tone.channels > 2)
    throw std::invalid_argument("A tone needs a positive length and rate, and one or two channels");
  Encoder encoder(tone);
  const long frames = std::lround(tone.seconds * tone.rate);
  // At 44100 Hz the fade lasts 220.5 frames. The lower bound of 1 matters for rates under 200 Hz,
  // where the divisor would fall below one frame.
  const double fadeFrames = std::max(1.0, FADE_SECONDS * tone.rate);
  const double step = TWO_PI * tone.frequency / tone.rate;
  // A default tone has 0.25 * 44100 = 11025 frames: ten blocks of 1024 and a last one of 785.
  for (long start = 0; start < frames; start += BLOCK_FRAMES) {
    const long count = std::min(BLOCK_FRAMES, frames - start);
    float** channels = encoder.buffer(count);
    for (long i = 0; i < count; ++i) {
      // Counted over the whole tone, not the block, so the wave and the fade run on smoothly from
      // block to block.
      const long n = start + i;
      // The smallest value wins: 0 at the first and the last frame, about 0.5 at frame 110, and 1
      // in the middle. A tone too short for both fades never reaches full amplitude.
      const double fade = std::min({1.0, n / fadeFrames, (frames - 1 - n) / fadeFrames});
      const float sample = static_cast<float>(tone.amplitude * fade * std::sin(step * n));
      for (int c = 0; c < tone.channels; ++c) channels[c][i] = sample;
    }
    encoder.wrote(count);
  }
  return encoder.finish();
}

void WriteOggTone(const std::string& path, const Tone& tone) {
  const boost::filesystem::path folder = boost::filesystem::path(path).parent_path();
  // A bare file name has an empty parent path, which leaves no folder to create.
  if (!folder.empty()) boost::filesystem::create_directories(folder);
  IO::WriteFileAtomically(path, EncodeOggTone(tone));
}

} // namespace Velkor::Content
