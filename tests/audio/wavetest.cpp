// Plays through OpenAL Soft's wave-file output and reads back what reached it.
#include "audio/caudioplayer.h"

#include "core/atomicfile.h"
#include "audiotestsupport.h"
#include "content/oggwriter.h"
#include "support/poll.h"
#include "support/tempdir.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using namespace Velkor;

namespace {

uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

struct Wave {
  size_t samples = 0;
  int peak = 0; // largest absolute 16-bit sample
};

// Reads a 16-bit RIFF wave file, checking every chunk against what remains.
Wave ReadWave(const std::string& path) {
  const std::string b = IO::ReadWholeFile(path);
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error("not a wave file: " + path);
  Wave wave;
  bool format = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const size_t size = Le32(b, at + 4);
    const size_t body = at + 8;
    // The output writes the data size when it closes; anything beyond the file is cut.
    const size_t length = std::min(size, b.size() - body);
    if (id == "fmt ") {
      if (length < 16 || Le16(b, body + 14) != 16) throw std::runtime_error("not 16-bit samples: " + path);
      format = true;
    } else if (id == "data") {
      if (!format) throw std::runtime_error("data before format: " + path);
      for (size_t s = body; s + 2 <= body + length; s += 2) {
        const int sample = static_cast<int16_t>(Le16(b, s));
        wave.peak = std::max(wave.peak, std::abs(sample));
        ++wave.samples;
      }
    }
    at = body + length + (length & 1);
  }
  return wave;
}

// One configuration for the whole process: OpenAL Soft reads it when the first device opens.
class AudioWaveOutput : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    config = new Tests::TempDir;
    output = config->file("out.wav");
    config->write("alsoft.conf", "drivers=wave\n"
                                 "sample-type=int16\n"
                                 "dither=false\n"
                                 "[wave]\n"
                                 "file=" + output + "\n");
    setenv("ALSOFT_CONF", config->file("alsoft.conf").c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
  }
  static void TearDownTestSuite() {
    delete config;
    config = nullptr;
  }

  AudioWaveOutput() : cwd(dir.path()) { Content::WriteOggTone("sound/effect/tone.ogg", {440.0, 0.2, 0.5}); }

  // Plays the tone as an effect with the effects channel at the given percentage and waits
  // until it ends; the output file is complete once the player is gone.
  Wave play(int effectsPercent) {
    {
      auto manager = std::make_unique<Tests::WatchedManager>();
      Tests::WatchedManager& watched = *manager;
      CAudioPlayer player({{6, "sound/effect/tone.ogg"}}, std::move(manager));
      EXPECT_TRUE(watched.hasOutput());
      player.volume(AudioVolume::EFFECTS, effectsPercent);
      player.playSoundFx(6, 1.0f, true);
      EXPECT_EQ(watched.sources.size(), 1u);
      EXPECT_TRUE(Tests::PollUntil(10.0, [&] { return !watched.sources.at(0)->isPlaying(); }));
    }
    return ReadWave(output);
  }

  static Tests::TempDir* config;
  static std::string output;
  Tests::TempDir dir;
  Tests::ScopedCwd cwd;
};

Tests::TempDir* AudioWaveOutput::config = nullptr;
std::string AudioWaveOutput::output;

} // namespace

TEST_F(AudioWaveOutput, PlayedEffectReachesTheOutput) {
  const Wave wave = play(100);
  EXPECT_GT(wave.samples, 44100u * 2 / 10); // at least the tone's length, in stereo samples
  EXPECT_GT(wave.peak, 4000);
}

TEST_F(AudioWaveOutput, VolumeZeroIsSilent) {
  const Wave wave = play(0);
  EXPECT_GT(wave.samples, 44100u * 2 / 10);
  EXPECT_EQ(wave.peak, 0);
}
