// A machine without any output: OpenAL Soft is offered no driver at all.
#include "audio/caudioplayer.h"

#include "audiotestsupport.h"
#include "content/oggwriter.h"
#include "support/poll.h"
#include "support/tempdir.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace Velkor;

namespace {

class AudioWithoutDevice : public ::testing::Test {
protected:
  // OpenAL Soft reads its drivers when the first device opens.
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "none", 1); }

  AudioWithoutDevice() : cwd(dir.path()) {
    Content::WriteOggTone("sound/effect/short.ogg", {660.0, 0.1});
    Content::WriteOggTone("sound/music/short.ogg", {330.0, 0.1});
  }

  Tests::TempDir dir;
  Tests::ScopedCwd cwd;
};

} // namespace

TEST_F(AudioWithoutDevice, WarnsOnceAndKeepsEveryState) {
  const Tests::LogCapture log;
  auto manager = std::make_unique<Tests::WatchedManager>();
  Tests::WatchedManager& watched = *manager;
  CAudioPlayer player({{1, "sound/music/short.ogg"}, {6, "sound/effect/short.ogg"}}, std::move(manager));
  EXPECT_FALSE(watched.hasOutput());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[warn] No audio output device could be opened; sound is off"});

  player.playBackgroundMusic(1, 1.0f);
  player.playSoundFx(6, 1.0f, false);
  ASSERT_EQ(watched.sources.size(), 2u);
  SoundEngine::Source* music = watched.sources[0];
  SoundEngine::Source* effect = watched.sources[1];
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
  // A silent effect still lasts as long as its sound; the looping music of the same length goes on.
  EXPECT_TRUE(Tests::PollUntil(10.0, [&] { return !effect->isPlaying(); }));
  EXPECT_TRUE(music->isPlaying());
  player.stopBackgroundMusic();
  EXPECT_FALSE(music->isPlaying());
}
