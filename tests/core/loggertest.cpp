#include "core/logger.h"
#include "core/utf8.h"
#include "support/asuser.h"
#include "support/standin.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <regex>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Velkor;

namespace {

class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::Path(Utf8::ToWide(dir.path()));
    Log::MaxLevel(Log::trace);
  }
  void TearDown() override {
    Log::Path(Utf8::ToWide(Tests::UserFolder()));
    Log::MaxLevel(Log::trace);
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    if (!boost::filesystem::exists(dir.file("engine.log"))) return out;
    std::istringstream in(dir.read("engine.log"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  Tests::TempDir dir;
};

const std::regex STAMP(R"(^\[(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} \d\d \d\d:\d\d:\d\d \d{4}\] )");

} // namespace

TEST_F(LogTest, LineFormatAndSplitting) {
  Log::Write(Log::info, "first\nsecond");
  Log::Write(Log::warn, "ends in feed\n");
  Log::Write(Log::error, "a\n\nb");
  Log::Write(Log::debug, "");
  Log::Write(static_cast<Log::Level>(450), "odd level");
  const auto l = lines();
  ASSERT_EQ(l.size(), 7u);
  for (const auto& line : l) EXPECT_TRUE(std::regex_search(line, STAMP)) << line;
  const auto tail = [](const std::string& line) { return line.substr(line.find("] ") + 2); };
  EXPECT_EQ(tail(l[0]), "[info] first");
  EXPECT_EQ(tail(l[1]), "[info] second");
  EXPECT_EQ(l[0].substr(0, 26), l[1].substr(0, 26)); // one time stamp per message
  EXPECT_EQ(tail(l[2]), "[warn] ends in feed");
  EXPECT_EQ(tail(l[3]), "[error] a");
  EXPECT_EQ(tail(l[4]), "[error] ");
  EXPECT_EQ(tail(l[5]), "[error] b");
  EXPECT_EQ(tail(l[6]), " odd level"); // empty tag: two spaces
}

TEST_F(LogTest, WideTextIsUtf8) {
  Log::Write(Log::info, std::wstring(L"caf\u00e9"));
  const auto l = lines();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].substr(l[0].size() - 12), "[info] caf\xc3\xa9");
}

TEST_F(LogTest, LevelFilter) {
  EXPECT_EQ(Log::ToLevel("error"), Log::error);
  for (const char* name : {"INFO", "verbose", ""}) EXPECT_EQ(Log::ToLevel(name), Log::info) << name;

  Log::MaxLevel(Log::info);
  Log::Write(Log::debug, "hidden");
  EXPECT_FALSE(boost::filesystem::exists(dir.file("engine.log"))); // not even created
  Log::Write(Log::warn, "shown");
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(LogTest, RotatesOnlyAboveTheLimit) {
  dir.write("engine.log", std::string(100, 'x'));
  dir.write("engine.backup.log", "older backup");
  Log::Rotate(100, "backup", Utf8::ToWide(dir.path()), "engine.log");
  EXPECT_EQ(dir.read("engine.log").size(), 100u);

  Log::Rotate(99, "backup", Utf8::ToWide(dir.path()), "engine.log");
  EXPECT_FALSE(boost::filesystem::exists(dir.file("engine.log")));
  EXPECT_EQ(dir.read("engine.backup.log"), std::string(100, 'x'));
  Log::Write(Log::info, "fresh");
  EXPECT_EQ(lines().size(), 1u);

  Tests::TempDir empty;
  Log::Rotate(0, "backup", Utf8::ToWide(empty.path()), "engine.log");
  EXPECT_TRUE(boost::filesystem::is_empty(empty.path()));
}

TEST_F(LogTest, NoPathMeansWorkingDirectoryAndRemoveOldLogDeletesIt) {
  Tests::ScopedCwd cwd(dir.path());
  Log::Path(L"");
  Log::Write(Log::info, "here");
  EXPECT_TRUE(boost::filesystem::exists(dir.file("engine.log")));
  Log::RemoveOldLog();
  EXPECT_FALSE(boost::filesystem::exists(dir.file("engine.log")));
  Log::RemoveOldLog(); // nothing there: no error
}

// A pipe would hold the game on its first line until something reads it, and a folder's size
// is none to rotate by: the log leaves either where it is, writes nothing into it, and says
// once why on standard error, where it still can.
TEST_F(LogTest, ALogThatIsNoRegularFileIsLeftAloneAndSaysOnceWhy) {
  for (const bool pipe : {true, false}) {
    Tests::TempDir folder;
    const std::string log = folder.file("engine.log");
    std::unique_ptr<Tests::DrainedPipe> drained;
    if (pipe) drained = std::make_unique<Tests::DrainedPipe>(log);
    else folder.write("engine.log/mine", "kept");
    folder.write("engine.backup.log", "older backup");
    SCOPED_TRACE(pipe ? "a named pipe" : "a folder");

    Log::Path(Utf8::ToWide(folder.path()));
    ::testing::internal::CaptureStderr();
    Log::Rotate(0, "backup", Utf8::ToWide(folder.path()), "engine.log");
    Log::Write(Log::info, "first");
    Log::Write(Log::info, std::wstring(L"second"));
    const std::string said = ::testing::internal::GetCapturedStderr();

    const std::string why = "'" + log + "' is not a regular file but " + (pipe ? "a named pipe" : "a folder");
    EXPECT_NE(said.find(why), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said more than once: " << said;
    if (pipe) {
      EXPECT_EQ(drained->received(), 0u);
      EXPECT_EQ(boost::filesystem::status(log).type(), boost::filesystem::fifo_file);
    } else {
      EXPECT_EQ(folder.read("engine.log/mine"), "kept");
    }
    EXPECT_EQ(folder.read("engine.backup.log"), "older backup");
  }
}

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace

// A log that cannot be opened has no other place to say so: standard error says once why,
// and the game goes on without a log.
TEST_F(LogTest, ALogThatCannotBeOpenedSaysOnceWhy) {
  const struct {
    const char* name;
    void (*make)(const Tests::TempDir& folder);
    const char* why;
  } cases[] = {
      {"a link to nothing",
       [](const Tests::TempDir& f) { boost::filesystem::create_symlink(f.file("gone/engine.log"), f.file("engine.log")); },
       "No such file or directory"},
      {"a link loop", [](const Tests::TempDir& f) { boost::filesystem::create_symlink("engine.log", f.file("engine.log")); },
       "Too many levels of symbolic links"},
      {"a file not to be written",
       [](const Tests::TempDir& f) {
         f.write("engine.log", "kept");
         ::chmod(f.file("engine.log").c_str(), 0444);
       },
       "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tests::TempDir folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    c.make(folder);
    Log::Path(Utf8::ToWide(folder.path()));
    ::testing::internal::CaptureStderr();
    {
      const Tests::AsUser nobody;
      if (!nobody.holds()) {
        ::testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "runs as root and cannot open files as another user, so no mode keeps root out";
      }
      Log::Write(Log::info, "first");
      Log::Write(Log::info, std::wstring(L"second"));
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("'" + folder.file("engine.log") + "'"), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said more than once: " << said;
    if (boost::filesystem::symlink_status(folder.file("engine.log")).type() == boost::filesystem::regular_file) {
      EXPECT_EQ(folder.read("engine.log"), "kept");
    }
  }
}

// A folder in the backup's place is the user's: it stays, the error names both files so the
// user can tell which is in the way, and the log goes on in engine.log.
TEST_F(LogTest, ABackupThatIsAFolderIsNamedWithTheLogAndTheLogGoesOn) {
  dir.write("engine.log", std::string(10, 'x') + "\n");
  dir.write("engine.backup.log/mine", "kept");
  Log::Rotate(0, "backup", Utf8::ToWide(dir.path()), "engine.log");
  Log::Write(Log::info, "goes on");
  const auto l = lines();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_NE(l[1].find("[error] "), std::string::npos) << l[1];
  EXPECT_NE(l[1].find("'" + dir.file("engine.log") + "'"), std::string::npos) << l[1];
  EXPECT_NE(l[1].find("'" + dir.file("engine.backup.log") + "'"), std::string::npos) << l[1];
  EXPECT_NE(l[1].find("Is a directory"), std::string::npos) << l[1];
  EXPECT_NE(l[2].find("[info] goes on"), std::string::npos) << l[2];
  EXPECT_EQ(dir.read("engine.backup.log/mine"), "kept");
}

// Only a folder that holds something stands in the backup's way: an empty one is removed
// like an old backup, and the log is moved aside in its place.
TEST_F(LogTest, AnEmptyFolderInTheBackupsPlaceIsRemovedAtRotation) {
  dir.write("engine.log", std::string(10, 'x'));
  boost::filesystem::create_directory(dir.file("engine.backup.log"));
  Log::Rotate(0, "backup", Utf8::ToWide(dir.path()), "engine.log");
  EXPECT_EQ(dir.read("engine.backup.log"), std::string(10, 'x'));
  EXPECT_FALSE(boost::filesystem::exists(dir.file("engine.log")));
}

// A user who closed the log to others keeps it closed after it is moved aside, and the log's
// owner may always write the new one: a read-only old log would otherwise leave one that
// takes its first line only, as the log is opened for each message.
TEST_F(LogTest, TheLogAfterRotationKeepsTheOldLogsModeAndTakesEveryLine) {
  const struct {
    mode_t mode;
    mode_t umask;
    mode_t kept;
  } cases[] = {{0600, 022, 0600}, {0640, 077, 0640}, {0444, 022, 0644}, {0400, 077, 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Tests::TempDir folder;
    folder.write("engine.log", std::string(10, 'x'));
    // The files are the user's, as the game's are: root writes a read-only file anyway.
    Tests::AsUser::Give(folder.path());
    Tests::AsUser::Give(folder.file("engine.log"));
    ASSERT_EQ(::chmod(folder.file("engine.log").c_str(), c.mode), 0);
    Log::Path(Utf8::ToWide(folder.path()));
    const mode_t previous = ::umask(c.umask);
    ::testing::internal::CaptureStderr();
    bool ran = false;
    {
      const Tests::AsUser nobody;
      if (nobody.holds()) {
        ran = true;
        Log::Rotate(0, "backup", Utf8::ToWide(folder.path()), "engine.log");
        EXPECT_FALSE(boost::filesystem::exists(folder.file("engine.log"))) << "made by the next message";
        for (const char* text : {"first", "second", "third"}) Log::Write(Log::info, text);
      }
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::umask(previous);
    if (!ran) GTEST_SKIP() << "runs as root and cannot open files as another user, so no mode keeps root out";
    EXPECT_EQ(said, "");
    EXPECT_EQ(ModeOf(folder.file("engine.log")), c.kept);
    EXPECT_EQ(ModeOf(folder.file("engine.backup.log")), c.mode);
    std::istringstream log(folder.read("engine.log"));
    std::vector<std::string> tails;
    for (std::string line; std::getline(log, line);) tails.push_back(line.substr(line.find("] ") + 2));
    EXPECT_EQ(tails, (std::vector<std::string>{"[info] first", "[info] second", "[info] third"}));
  }
}
