// The streaming layer and the player on OpenAL's real mixer (the null output under the test
// runner; without any device the layer runs silent and must behave the same).
#include "audio/caudioplayer.h"
#include "audio/soundengine.h"

#include "audiotestsupport.h"
#include "content/oggwriter.h"
#include "core/exitstop.h"
#include "support/poll.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>

using namespace Velkor;

namespace {

class AudioStream : public ::testing::Test {
protected:
  AudioStream() : cwd(dir.path()) {
    Content::WriteOggTone("sound/effect/short.ogg", {660.0, 0.1});
    Content::WriteOggTone("sound/effect/stereo.ogg", {440.0, 0.1, 0.5, 22050, 2});
    Content::WriteOggTone("sound/music/long.ogg", {220.0, 1.5});
    dir.write("sound/music/text.ogg", "not a vorbis stream");
  }

  Tests::TempDir dir;
  Tests::ScopedCwd cwd;
};

long ThreadsRunning() {
  const boost::filesystem::directory_iterator tasks("/proc/self/task");
  return std::distance(tasks, boost::filesystem::directory_iterator());
}

bool Ended(const SoundEngine::Source* s) {
  return Tests::PollUntil(10.0, [s] { return !s->isPlaying(); });
}

} // namespace

TEST_F(AudioStream, SourcesStartPausedPlayToTheEndAndLoop) {
  auto manager = SoundEngine::CreateManager();
  SoundEngine::Source* once = manager->play2D("sound/effect/short.ogg", false, true);
  SoundEngine::Source* looped = manager->play2D("sound/effect/short.ogg", true, true);
  SoundEngine::Source* stereo = manager->play2D("sound/effect/stereo.ogg", false, false);
  ASSERT_TRUE(once && looped && stereo);
  EXPECT_NE(once, looped);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(stereo->isPlaying());

  looped->play2d(true);
  once->play2d(false);
  once->setVolume(0.25f);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_TRUE(Ended(once));
  EXPECT_TRUE(Ended(stereo));
  EXPECT_TRUE(looped->isPlaying()); // the same length, but it went round again

  looped->stop();
  EXPECT_FALSE(looped->isPlaying());
  once->play2d(false); // an ended source plays again from the start
  EXPECT_TRUE(once->isPlaying());
  EXPECT_TRUE(Ended(once));
}

TEST_F(AudioStream, UndecodableFilesGiveNoSource) {
  auto manager = SoundEngine::CreateManager();
  EXPECT_EQ(manager->play2D("sound/music/text.ogg", true, true), nullptr);
  EXPECT_EQ(manager->play2D("sound/music/none.ogg", true, true), nullptr);
}

TEST_F(AudioStream, ShutDownEndsEverythingOnce) {
  auto manager = SoundEngine::CreateManager();
  SoundEngine::Source* music = manager->play2D("sound/music/long.ogg", true, false);
  ASSERT_NE(music, nullptr);
  manager->shutDown();
  manager->shutDown();
  EXPECT_EQ(manager->play2D("sound/effect/short.ogg", false, true), nullptr);
}

// A fatal content error ends the game through exit() in the middle of play: the streaming
// thread is joined and the device closed (with OpenAL's own threads) before the process ends.
TEST_F(AudioStream, ExitInTheMiddleOfPlayStopsTheManagerFirst) {
  EXPECT_EXIT(
      {
        std::unique_ptr<SoundEngine::Manager> manager;
        const ExitStop::Registration report([&manager] {
          std::fputs(manager->play2D("sound/effect/short.ogg", false, true) ? "running" : "stopped", stderr);
        });
        manager = SoundEngine::CreateManager();
        manager->play2D("sound/music/long.ogg", true, false);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^stopped$");
}

TEST_F(AudioStream, PlayerPlaysAndSurvivesAnUndecodableTrack) {
  const Tests::LogCapture log;
  const long threadsBefore = ThreadsRunning();
  {
    CAudioPlayer player({{1, "sound/music/long.ogg"}, {6, "sound/effect/short.ogg"}, {10, "sound/music/text.ogg"}});
    player.volume(AudioVolume::MASTER, 80);
    player.volume(AudioVolume::MUSIC, 50);
    player.volume(AudioVolume::EFFECTS, 100);
    player.playBackgroundMusic(1, 1.0f);
    player.playSoundFx(6, 1.0f, true);
    player.playSoundFx(6, 1.0f, false);
    EXPECT_NO_THROW(player.playBackgroundMusic(10, 1.0f));
    player.playBackgroundMusic(1, 0.5f);
    player.update();
    EXPECT_GT(ThreadsRunning(), threadsBefore);
  }
  EXPECT_EQ(ThreadsRunning(), threadsBefore); // the update thread and the output's own have ended
  EXPECT_TRUE(log.contains("[warn] Failed to load sound (sound/music/text.ogg)"));
  EXPECT_TRUE(log.contains("[debug] SoundEngine: sound/music/text.ogg is not an Ogg Vorbis stream (-132)"));
}
