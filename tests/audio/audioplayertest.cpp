/*
 * The audio player is tested over a fake engine that records requests, volumes, starts and stops
 * instead of making sound. Calls go from the player to the fake manager, which hands out one fake
 * source per successful request; the checks then read the recorded values. Files still have to
 * exist on disk, so the fixture creates them in a temporary working directory. Log output is
 * captured to check warnings and the point at which the log receiver is removed.
 */
#include "audio/caudioplayer.h"

#include "core/exceptions.h"
#include "audiotestsupport.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

using namespace Velkor;

namespace {

// Records what the player asks of a source; the test decides when a sound has ended.
class FakeSource : public SoundEngine::Source {
public:
  // Keeps the whole history, so a test can check the order of volume changes as well as the last
  // one.
  void setVolume(float v) override { volumes.push_back(v); }
  // A source whose volume was never set counts as full volume.
  float volume() const { return volumes.empty() ? 1.0f : volumes.back(); }
  bool isPlaying() const override { return playing; }
  // The fake never ends by itself: playing stays true until stop() or until a test clears it.
  void play2d(bool loop) override {
    ++plays;
    looping = loop;
    playing = true;
  }
  void stop() override {
    ++stops;
    playing = false;
  }

  std::vector<float> volumes;
  bool playing = false;
  bool looping = false;
  int plays = 0;
  int stops = 0;
};

struct Request {
  std::string file;
  bool loop;
  bool startPaused;
};

class FakeManager : public SoundEngine::Manager {
public:
  SoundEngine::Source* play2D(const std::string& file, bool loop, bool startPaused) override {
    // Recorded before the decoding check, so failed attempts count as requests too.
    requests.push_back({file, loop, startPaused});
    if (undecodable.count(file)) return nullptr;
    sources.push_back(std::make_unique<FakeSource>());
    // The vector owns the sources; this map only points to the newest one for each file.
    byFile[file] = sources.back().get();
    return sources.back().get();
  }
  bool hasOutput() const override { return output; }
  // Says so through its logger: a receiver still registered would write it to the engine log.
  void shutDown() override { logger_.log(SoundEngine::LOG_ERROR, "Fake", "shut down"); }
  SoundEngine::Logger& logger() override { return logger_; }

  std::vector<Request> requests;
  // Files for which play2D returns null, as if they could not be decoded.
  std::set<std::string> undecodable;
  std::map<std::string, FakeSource*> byFile;
  std::vector<std::unique_ptr<FakeSource>> sources;
  bool output = true;

private:
  SoundEngine::Logger logger_;
};

const std::string MUSIC_A = "sound/music/a.ogg";
const std::string MUSIC_B = "sound/music/b.ogg";
const std::string FX = "sound/effect/fx.ogg";
const std::string BROKEN = "sound/effect/broken.ogg";
const std::string BROKEN_MUSIC = "sound/music/broken.ogg";

// A player over a fake engine in a working directory that holds the mapped files.
class AudioPlayerRules : public ::testing::Test {
protected:
  AudioPlayerRules() : cwd(dir.path()) {
    // The last path exists to make sound/effect/Generic a folder, which type 9 is mapped to. The
    // broken files are written as well, so that they fail at decoding and not at the file check.
    for (const auto& file : {MUSIC_A, MUSIC_B, FX, BROKEN, BROKEN_MUSIC, std::string("sound/effect/Generic/a.ogg")})
      dir.write(file, "x");
    auto fake = std::make_unique<FakeManager>();
    // The player takes ownership of the fake, so this pointer is valid only while the player
    // lives.
    engine = fake.get();
    engine->undecodable = {BROKEN, BROKEN_MUSIC};
    // Type 8 points to a file that is deliberately not written.
    player = std::make_unique<CAudioPlayer>(
        std::unordered_map<AudioType::Type, std::string>{{1, MUSIC_A},
                                                         {2, MUSIC_B},
                                                         {6, FX},
                                                         {7, BROKEN},
                                                         {8, "sound/effect/missing.ogg"},
                                                         {9, "sound/effect/Generic"},
                                                         {10, BROKEN_MUSIC}},
        std::move(fake));
  }

  FakeSource& source(const std::string& file) {
    EXPECT_TRUE(engine->byFile.count(file)) << file;
    return *engine->byFile[file];
  }

  // The order matters: cwd is initialised from dir's path, so dir must be declared first.
  Tests::TempDir dir;
  Tests::ScopedCwd cwd;
  FakeManager* engine = nullptr;
  std::unique_ptr<CAudioPlayer> player;
};

// One rule as a row: act drives the player and may alter the fake midway, for example to end a
// sound; check then looks at the fake alone.
struct RuleCase {
  const char* name;
  std::function<void(CAudioPlayer&, FakeManager&)> act;
  std::function<void(FakeManager&)> check;
};

// Throws when no source was created for the file, so such a case fails instead of reading a null
// pointer.
FakeSource& Src(FakeManager& e, const std::string& file) { return *e.byFile.at(file); }

// The last argument of playSoundFx forces a restart. Volumes are given in percent and multiply the
// volume of the call.
const RuleCase RULE_CASES[] = {
    {"type 0 plays no effect",
     [](CAudioPlayer& p, FakeManager&) { p.playSoundFx(0, 1.0f, true); },
     [](FakeManager& e) { EXPECT_TRUE(e.requests.empty()); }},
    {"music type 0 stops the music",
     [](CAudioPlayer& p, FakeManager&) {
       p.playBackgroundMusic(1, 1.0f);
       p.playBackgroundMusic(0, 1.0f);
     },
     [](FakeManager& e) {
       // Type 0 asks the engine for nothing, so the request for the first music remains the only
       // one.
       EXPECT_EQ(e.requests.size(), 1u);
       EXPECT_FALSE(Src(e, MUSIC_A).playing);
       EXPECT_EQ(Src(e, MUSIC_A).stops, 1);
     }},
    {"effect gain is volume x master x effects, created paused and never looped",
     [](CAudioPlayer& p, FakeManager&) {
       p.volume(AudioVolume::MASTER, 50);
       p.volume(AudioVolume::EFFECTS, 50);
       p.playSoundFx(6, 0.8f, false);
     },
     [](FakeManager& e) {
       ASSERT_EQ(e.requests.size(), 1u);
       EXPECT_FALSE(e.requests[0].loop);
       EXPECT_TRUE(e.requests[0].startPaused);
       // 0.8 x 0.5 x 0.5 = 0.2.
       EXPECT_FLOAT_EQ(Src(e, FX).volume(), 0.2f);
       EXPECT_EQ(Src(e, FX).plays, 1);
       EXPECT_FALSE(Src(e, FX).looping);
     }},
    {"the same effect unforced while playing only changes its volume",
     [](CAudioPlayer& p, FakeManager&) {
       p.playSoundFx(6, 1.0f, false);
       p.playSoundFx(6, 0.3f, false);
     },
     [](FakeManager& e) {
       EXPECT_EQ(e.requests.size(), 1u);
       // The first start is still running, so the second call reaches the source only as a volume
       // change.
       EXPECT_EQ(Src(e, FX).plays, 1);
       EXPECT_FLOAT_EQ(Src(e, FX).volume(), 0.3f);
     }},
    {"the same effect forced while playing starts again",
     [](CAudioPlayer& p, FakeManager&) {
       p.playSoundFx(6, 1.0f, true);
       p.playSoundFx(6, 1.0f, true);
     },
     [](FakeManager& e) { EXPECT_EQ(Src(e, FX).plays, 2); }},
    {"an ended effect starts again unforced",
     [](CAudioPlayer& p, FakeManager& e) {
       p.playSoundFx(6, 1.0f, false);
       // Stands for the sound reaching its end.
       Src(e, FX).playing = false;
       p.playSoundFx(6, 1.0f, false);
     },
     [](FakeManager& e) { EXPECT_EQ(Src(e, FX).plays, 2); }},
    {"music starts looping at full volume, then takes its gain",
     [](CAudioPlayer& p, FakeManager&) {
       p.volume(AudioVolume::MUSIC, 50);
       p.playBackgroundMusic(1, 0.8f);
     },
     [](FakeManager& e) {
       ASSERT_EQ(e.requests.size(), 1u);
       EXPECT_TRUE(e.requests[0].loop);
       EXPECT_TRUE(Src(e, MUSIC_A).looping);
       // Both steps appear in the history: 1.0 at the start, then 0.8 x 0.5 = 0.4.
       EXPECT_EQ(Src(e, MUSIC_A).volumes, (std::vector<float>{1.0f, 0.4f}));
     }},
    {"the same music again keeps running and only takes the new gain",
     [](CAudioPlayer& p, FakeManager&) {
       p.volume(AudioVolume::MASTER, 50);
       p.playBackgroundMusic(1, 1.0f);
       p.playBackgroundMusic(1, 0.6f);
     },
     [](FakeManager& e) {
       EXPECT_EQ(Src(e, MUSIC_A).plays, 1);
       EXPECT_EQ(Src(e, MUSIC_A).stops, 0);
       // 0.6 x 0.5 = 0.3, with the source neither stopped nor started again.
       EXPECT_FLOAT_EQ(Src(e, MUSIC_A).volume(), 0.3f);
     }},
    {"other music stops the first",
     [](CAudioPlayer& p, FakeManager&) {
       p.playBackgroundMusic(1, 1.0f);
       p.playBackgroundMusic(2, 1.0f);
     },
     [](FakeManager& e) {
       EXPECT_FALSE(Src(e, MUSIC_A).playing);
       EXPECT_TRUE(Src(e, MUSIC_B).playing);
     }},
    {"stopped music of the same type starts again",
     [](CAudioPlayer& p, FakeManager&) {
       p.playBackgroundMusic(1, 1.0f);
       p.stopBackgroundMusic();
       p.playBackgroundMusic(1, 1.0f);
     },
     [](FakeManager& e) {
       EXPECT_EQ(e.requests.size(), 1u); // one source per type, reused
       EXPECT_EQ(Src(e, MUSIC_A).plays, 2);
       EXPECT_TRUE(Src(e, MUSIC_A).playing);
     }},
    {"the music volume applies at once; a playing effect keeps its volume",
     [](CAudioPlayer& p, FakeManager&) {
       p.playBackgroundMusic(1, 0.8f);
       p.playSoundFx(6, 0.5f, true);
       // The music drops at once to 0.8 x 0.5 = 0.4. An effect takes its gain when it is played,
       // and the music channel is no part of it.
       p.volume(AudioVolume::MUSIC, 50);
     },
     [](FakeManager& e) {
       EXPECT_FLOAT_EQ(Src(e, MUSIC_A).volume(), 0.4f);
       EXPECT_FLOAT_EQ(Src(e, FX).volume(), 0.5f);
     }},
    {"150 percent stores 1.0",
     [](CAudioPlayer& p, FakeManager&) {
       // Without the upper limit the effect would come out at 0.5 x 1.5 = 0.75.
       p.volume(AudioVolume::MASTER, 150);
       p.playSoundFx(6, 0.5f, true);
     },
     [](FakeManager& e) { EXPECT_FLOAT_EQ(Src(e, FX).volume(), 0.5f); }},
    {"-10 percent stores 0.0",
     [](CAudioPlayer& p, FakeManager&) {
       // Without the lower limit the gain would be negative, -0.05.
       p.volume(AudioVolume::EFFECTS, -10);
       p.playSoundFx(6, 0.5f, true);
     },
     [](FakeManager& e) { EXPECT_FLOAT_EQ(Src(e, FX).volume(), 0.0f); }},
    {"channel 3 stores nothing but re-applies the music gain",
     [](CAudioPlayer& p, FakeManager& e) {
       p.playBackgroundMusic(1, 0.5f);
       Src(e, MUSIC_A).volumes.push_back(0.9f); // as if someone else had changed it
       // The value 0 would silence something if it were stored in a channel. The music returns
       // from 0.9 to its own gain of 0.5, and the effect after it still plays at 1.0.
       p.volume(static_cast<AudioVolume>(3), 0);
       p.playSoundFx(6, 1.0f, true);
     },
     [](FakeManager& e) {
       EXPECT_FLOAT_EQ(Src(e, MUSIC_A).volume(), 0.5f);
       EXPECT_FLOAT_EQ(Src(e, FX).volume(), 1.0f);
     }},
    {"after the music stops, volume changes no source",
     [](CAudioPlayer& p, FakeManager&) {
       p.playBackgroundMusic(1, 1.0f);
       p.stopBackgroundMusic();
       // If the stopped music were still current, its source would now be at 0.1.
       p.volume(AudioVolume::MUSIC, 10);
     },
     [](FakeManager& e) { EXPECT_FLOAT_EQ(Src(e, MUSIC_A).volume(), 1.0f); }},
    {"one source per type, shared by music and effect",
     [](CAudioPlayer& p, FakeManager&) {
       p.playBackgroundMusic(1, 1.0f);
       // The effect finds the source of type 1 already playing and is not forced, so it changes
       // the volume of the running music to 0.5.
       p.playSoundFx(1, 0.5f, false);
     },
     [](FakeManager& e) {
       EXPECT_EQ(e.requests.size(), 1u);
       EXPECT_EQ(Src(e, MUSIC_A).plays, 1);
       EXPECT_FLOAT_EQ(Src(e, MUSIC_A).volume(), 0.5f);
     }},
};

} // namespace

// Each row gets a new player and a new fake, so volumes and sources do not carry over between
// rows. The fixture is used for its working directory with the sound files.
TEST_F(AudioPlayerRules, EdgeCases) {
  for (const auto& c : RULE_CASES) {
    SCOPED_TRACE(c.name);
    auto fake = std::make_unique<FakeManager>();
    // Taken before the fake is moved into the player, which keeps it alive until the end of the
    // pass.
    FakeManager& e = *fake;
    CAudioPlayer p({{1, MUSIC_A}, {2, MUSIC_B}, {6, FX}}, std::move(fake));
    c.act(p, e);
    c.check(e);
  }
}

TEST_F(AudioPlayerRules, FailuresCarryTheirNumberOrPath) {
  struct Failure {
    const char* name;
    std::function<void()> call;
    std::string message;
  };
  // An unmapped type raises EngineException, while a path that is missing or is a folder raises
  // std::logic_error.
  const std::vector<Failure> failures = {
      {"unmapped effect", [&] { player->playSoundFx(17, 1.0f, true); }, "Sound type 17 not mapped"},
      {"unmapped music", [&] { player->playBackgroundMusic(1017, 1.0f); }, "Sound type 1017 not mapped"},
      {"missing file", [&] { player->playSoundFx(8, 1.0f, true); }, "File not found (sound/effect/missing.ogg)"},
      {"a folder, not a file", [&] { player->playSoundFx(9, 1.0f, true); }, "File not found (sound/effect/Generic)"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    try {
      f.call();
      ADD_FAILURE() << "no error";
    } catch (const EngineException& error) {
      EXPECT_EQ(error.what(), f.message);
      // Ties the exception type to the kind of message: rfind from position 0 gives 0 only when
      // the text starts with these words.
      EXPECT_EQ(f.message.rfind("Sound type", 0), 0u);
    } catch (const std::logic_error& error) {
      EXPECT_EQ(error.what(), f.message);
      EXPECT_EQ(f.message.rfind("File not found", 0), 0u);
    }
  }
  // All four calls fail before the engine is asked for a source.
  EXPECT_TRUE(engine->requests.empty());
}

TEST_F(AudioPlayerRules, UndecodableEffectWarnsAndIsTriedAgain) {
  const Tests::LogCapture log;
  player->playSoundFx(7, 1.0f, true);
  player->playSoundFx(7, 1.0f, true);
  // The failure is not remembered: the second call asks the engine again and warns again.
  EXPECT_EQ(engine->requests.size(), 2u);
  EXPECT_EQ(log.lines(), (std::vector<std::string>(2, "[warn] Failed to load sound (" + BROKEN + ")")));
}

TEST_F(AudioPlayerRules, UndecodableMusicWarnsAndLeavesTheMusicOff) {
  const Tests::LogCapture log;
  player->playBackgroundMusic(1, 1.0f);
  EXPECT_NO_THROW(player->playBackgroundMusic(10, 1.0f));
  EXPECT_TRUE(log.contains("[warn] Failed to load sound (" + BROKEN_MUSIC + ")"));
  // The music that was playing is stopped even though its replacement cannot be loaded.
  EXPECT_FALSE(source(MUSIC_A).playing);
  player->volume(AudioVolume::MUSIC, 20);
  EXPECT_FLOAT_EQ(source(MUSIC_A).volume(), 1.0f); // no music is current
  player->playBackgroundMusic(1, 1.0f);
  EXPECT_TRUE(source(MUSIC_A).playing);
  // The 20 percent set while no music was current is kept and applies to the next start: 1.0 x 0.2
  // = 0.2.
  EXPECT_FLOAT_EQ(source(MUSIC_A).volume(), 0.2f);
}

TEST_F(AudioPlayerRules, SilentWithoutADeviceAndWarnsOnce) {
  const Tests::LogCapture log;
  auto fake = std::make_unique<FakeManager>();
  fake->output = false;
  CAudioPlayer silent({{1, MUSIC_A}}, std::move(fake));
  // The warning comes from the constructor, as nothing is played here.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[warn] No audio output device could be opened; sound is off"});
}

// The receiver leaves before the engine shuts down, so nothing reaches a player being destroyed.
TEST_F(AudioPlayerRules, ReceiverLeavesBeforeShutDown) {
  const Tests::LogCapture log;
  // Shows that the receiver is registered at this point; otherwise the missing shutdown line would
  // prove nothing.
  engine->logger().log(SoundEngine::LOG_WARNING, "Fake", "still here");
  // Destroys the fake as well, so engine must not be used after this.
  player.reset();
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[warn] Fake: still here"});
}

TEST(AudioLogReceiver, MapsLevelsAndAlwaysAccepts) {
  // A null line means that nothing is logged. Levels outside 0 to 4 are dropped, yet the receiver
  // still reports the message as accepted.
  const struct {
    int level;
    const char* line;
  } cases[] = {{0, "[debug] Src: m"}, {1, "[debug] Src: m"}, {2, "[warn] Src: m"},
               {3, "[error] Src: m"}, {4, "[error] Src: m"}, {5, nullptr},
               {-1, nullptr}};
  AudioLogReceiver receiver;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // A new capture for each row, so that only the line for this level is compared.
    const Tests::LogCapture log;
    EXPECT_TRUE(receiver.OnLogMessage("Src", "m", static_cast<SoundEngine::LogLevel>(c.level), 1.5f));
    EXPECT_EQ(log.lines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
  }
}

TEST(AudioLogReceiver, ReceivesFromAnotherThreadUntilUnregistered) {
  const Tests::LogCapture log;
  SoundEngine::Logger logger;
  AudioLogReceiver receiver;
  EXPECT_TRUE(logger.registerLogReceiver(&receiver, "log.audioplayer"));
  // A name that is already taken is refused.
  EXPECT_FALSE(logger.registerLogReceiver(&receiver, "log.audioplayer"));
  // Joining at once makes sure the message has been delivered before the receiver is removed, so
  // the result does not depend on thread timing.
  std::thread([&] { logger.log(SoundEngine::LOG_WARNING, "Stream", "from the thread"); }).join();
  logger.unregisterLogReceiver("log.audioplayer");
  std::thread([&] { logger.log(SoundEngine::LOG_ERROR, "Stream", "too late"); }).join();
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[warn] Stream: from the thread"});
}
