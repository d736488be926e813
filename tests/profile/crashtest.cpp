#include "core/atomicfile.h"
#include "profile/profile.h"
#include "profile/serializer.h"
#include "profilefixture.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <random>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Velkor {
namespace {

using SaveCrashTest = Tests::ProfileTest;

// Each save carries its own number twice, so a mix of two saves would show. One byte
// goes down the pipe after every save that reached the file.
[[noreturn]] void SaveForever(int done) {
  Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
  for (;;) {
    const unsigned next = profile.gold() + 1;
    profile.increaseGold(1);
    profile.setNumber("save", next, false);
    profile.name("save-" + std::to_string(next));
    if (profile.dirty()) _exit(3);
    const char byte = 1;
    if (write(done, &byte, 1) != 1) _exit(4);
  }
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (boost::filesystem::directory_iterator it(folder), end; it != end; ++it)
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A slot kept in another folder through a link (a synced one) is saved beside its file there,
// where the kills leave their temporaries too.
TEST_F(SaveCrashTest, KilledWhileSavingLeavesTheOldOrTheNewSave) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "a slot that is a link into another folder" : "a slot in the save folder");
    Tests::TempDir synced;
    if (linked) {
      synced.write("slot1.bin", SerializeBytes(ProfileData()));
      boost::filesystem::remove(dir.file("profile1.bin"));
      boost::filesystem::create_symlink(synced.file("slot1.bin"), dir.file("profile1.bin"));
    }
    ProfileApi::CreateProfile(ProfileNumber::One, "save-0");
    const std::vector<std::string> before = FolderEntries(dir.path());
    const std::vector<std::string> beforeSynced = FolderEntries(synced.path());
    std::mt19937 random(1234);
    // The kill follows the reported saves while the next one is under way; how far it got
    // varies with the scheduler, and the extra yields spread it further.
    std::uniform_int_distribution<int> savesBeforeKill(1, 6);
    std::uniform_int_distribution<int> yields(0, 64);
    unsigned lastGold = 0;

    for (int round = 0; round < 50; ++round) {
      int done[2];
      ASSERT_EQ(0, pipe(done));
      const pid_t child = fork();
      ASSERT_NE(-1, child);
      if (child == 0) {
        close(done[0]);
        try {
          SaveForever(done[1]);
        } catch (...) {
          _exit(2);
        }
      }
      close(done[1]);
      const int saves = savesBeforeKill(random);
      int reported = 0;
      for (char byte; reported < saves && read(done[0], &byte, 1) == 1;) ++reported;
      for (int i = yields(random); i > 0; --i) sched_yield();
      ASSERT_EQ(0, kill(child, SIGKILL));
      int status = 0;
      ASSERT_EQ(child, waitpid(child, &status, 0));
      close(done[0]);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;
      ASSERT_EQ(saves, reported) << "the child stopped reporting saves";

      const ProfileData saved = DeserializeBytes(slotBytes(0), "profile1.bin after kill " + std::to_string(round));
      EXPECT_EQ("save-" + std::to_string(saved.gold), saved.name);
      EXPECT_EQ(static_cast<double>(saved.gold), saved.numbers.at("save"));
      // At least the reported saves are in the file.
      EXPECT_GE(saved.gold, lastGold + static_cast<unsigned>(saves));
      lastGold = saved.gold;
    }

    // What the kills left beside the slot's file goes at the next start, and only that.
    IO::RemoveStaleTemporaries(dir.path(), {"profile1.bin"});
    EXPECT_EQ(before, FolderEntries(dir.path()));
    EXPECT_EQ(beforeSynced, FolderEntries(synced.path()));
    EXPECT_EQ(linked, boost::filesystem::is_symlink(dir.file("profile1.bin")));
  }
}

} // namespace
} // namespace Velkor
