/*
 * Writes short tones as Ogg files and reads them back with libvorbisfile, then checks that
 * unusable tone settings are refused.
 */
#include "content/oggwriter.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vorbis/vorbisfile.h>

using namespace Velkor;

TEST(AudioToneWriter, WritesDecodableReproducibleTones) {
  const struct {
    Content::Tone tone;
    // Frames are seconds times rate: 0.25 * 44100 and 0.5 * 22050 both give 11025. A frame spans
    // all channels, so stereo does not double it.
    long frames;
  } cases[] = {{{440.0, 0.25, 0.5, 44100, 1}, 11025}, {{220.0, 0.5, 0.2, 22050, 2}, 11025}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tone.channels);
    Tests::TempDir dir;
    const std::string path = dir.file("sound/effect/Generic/tone.ogg");
    Content::WriteOggTone(path, c.tone);
    // Encoding the tone a second time must give the very bytes in the file.
    EXPECT_EQ(dir.read("sound/effect/Generic/tone.ogg"), Content::EncodeOggTone(c.tone));

    OggVorbis_File file;
    ASSERT_EQ(ov_fopen(path.c_str(), &file), 0);
    EXPECT_EQ(ov_info(&file, -1)->channels, c.tone.channels);
    EXPECT_EQ(ov_info(&file, -1)->rate, c.tone.rate);
    EXPECT_EQ(ov_pcm_total(&file, -1), c.frames);
    ov_clear(&file);
  }
}

TEST(AudioToneWriter, RejectsToneItCannotEncode) {
  EXPECT_THROW(Content::EncodeOggTone({440.0, 0.0}), std::invalid_argument);
  EXPECT_THROW(Content::EncodeOggTone({440.0, 0.1, 0.5, 44100, 3}), std::invalid_argument);
  EXPECT_THROW(Content::EncodeOggTone({440.0, 0.1, 0.5, 0, 1}), std::invalid_argument);
}
