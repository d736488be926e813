#include "profile/profile.h"
#include "profile/serializer.h"
#include "profilefixture.h"

#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Velkor {
namespace {

using SaveCrashTest = Tests::ProfileTest;

// Each save carries its own number twice, so a mix of two saves would show.
[[noreturn]] void SaveForever() {
  Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
  for (;;) {
    const unsigned next = profile.gold() + 1;
    profile.increaseGold(1);
    profile.setNumber("save", next, false);
    profile.name("save-" + std::to_string(next));
  }
}

TEST_F(SaveCrashTest, KilledWhileSavingLeavesTheOldOrTheNewSave) {
  ProfileApi::CreateProfile(ProfileNumber::One, "save-0");
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  unsigned lastGold = 0;

  for (int round = 0; round < 50; ++round) {
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
      try {
        SaveForever();
      } catch (...) {
        _exit(2);
      }
    }
    // The delay only chooses when the fault strikes; nothing waits for a result.
    usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ASSERT_EQ(0, kill(child, SIGKILL));
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;

    const ProfileData saved = DeserializeBytes(slotBytes(0), "profile1.bin after kill " + std::to_string(round));
    EXPECT_EQ("save-" + std::to_string(saved.gold), saved.name);
    if (saved.gold > 0) {
      EXPECT_EQ(static_cast<double>(saved.gold), saved.numbers.at("save"));
    }
    EXPECT_GE(saved.gold, lastGold);
    lastGold = saved.gold;
  }
  EXPECT_GT(lastGold, 0u) << "the children never completed a save";
}

} // namespace
} // namespace Velkor
