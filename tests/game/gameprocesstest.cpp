/*
 * Starts the built game as a process of its own and judges it from outside: by its exit status or
 * signal, its window, and the log and settings it leaves in a temporary user folder. Runs that
 * should work are taken to their first presented frame and closed through the window. Runs that
 * should fail must abort after an error line and a shutdown line, except the one whose user folder
 * cannot be made, which ends with status 1. Files are planted before the GameProcess is built, and
 * the log is read only after the game has ended.
 */
#include "profile/serializer.h"
#include "support/display.h"
#include "support/gameprocess.h"
#include "support/standin.h"
#include "support/tempdir.h"
#include "support/wholegame.h"
#include "support/xwindow.h"

#include <boost/filesystem.hpp>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Velkor;

namespace {

class GameProcessTest : public ::testing::Test {
protected:
  void SetUp() override { DUSK_REQUIRE_DISPLAY(); }
  Tests::TempDir user;
};

// Waits for a game that must end through main's error path: it aborts, and its log's last
// error comes just before the shutdown line. That error line, or "" when there is none.
std::string ErrorPathLine(Tests::GameProcess& game, const Tests::TempDir& folder) {
  const auto exit = game.wait(Tests::START_TIMEOUT);
  // exited is false when a signal ended the game, and code then holds the signal's number instead
  // of an exit status.
  EXPECT_FALSE(exit.exited);
  EXPECT_EQ(exit.code, SIGABRT);
  const auto log = Tests::LogLines(folder);
  const int shutdown = Tests::FindLine(log, "[warn] Engine is shutting down due to an error");
  // A missing shutdown line gives a negative index, and one at index 0 has no line before it;
  // either way there is no error line to return.
  if (shutdown < 1) {
    ADD_FAILURE() << "no shutdown after an error";
    return {};
  }
  const std::string& error = log[shutdown - 1];
  EXPECT_EQ(error.compare(0, 8, "[error] "), 0) << error;
  return error;
}

} // namespace

TEST_F(GameProcessTest, StartsRunsFramesAndShutsDownGracefullyOnClose) {
  user.write("engine.log", std::string(100, 'x')); // over the 10-byte limit below: rotated
  // Left by saves cut short, and the user's own copies beside the real files.
  user.write("profile2.bin.dusktmp-Ab12Cd.part", "partial");
  user.write("config.json.dusktmp-Zz99Yy.part", "partial");
  // Names close to the leftovers' but without the .dusktmp- and .part pieces: the clean-up must
  // leave them, so it cannot go by a start such as profile2.bin.
  const std::vector<std::string> mine = {"profile2.bin.keep", "profile1.bin.backup", "profile2.bin.old123",
                                         "config.json.backup"};
  for (const auto& name : mine) user.write(name, "mine");
  Tests::GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(),
                          {"--log-level=debug", "--log-size=10"});
  const unsigned long window = game.waitForFirstFrame(Tests::START_TIMEOUT);
  ASSERT_NE(window, 0u) << "no frame was presented";
  game.requestClose(window);
  const auto exit = game.wait(Tests::START_TIMEOUT);
  ASSERT_TRUE(exit.exited) << "ended by signal " << exit.code;
  EXPECT_EQ(exit.code, 0);
  std::cout << "time to first presented frame: " << game.secondsToFirstFrame() << " s, peak memory "
            << exit.peakKilobytes / 1024.0 << " MiB\n";

  // The old log has to be kept, not dropped: its 100 bytes open the backup. Only those are
  // compared, so the backup may hold more.
  EXPECT_EQ(user.read("engine.backup.log").substr(0, 100), std::string(100, 'x'));
  const auto log = Tests::LogLines(user);
  const int start = Tests::FindLine(log, "[info] Engine is starting up (v1.3.27)");
  ASSERT_GE(start, 0);
  // The search goes on from the start line, so the order of the lines is tested too. The path
  // itself stands alone on the line after this one.
  const int savePath = Tests::FindLine(log, "[debug] Save path is:", start);
  ASSERT_GT(savePath, start);
  EXPECT_EQ(log[savePath + 1], "[debug] " + user.path());
  EXPECT_GT(Tests::FindLine(log, "[info] Engine is shutting down gracefully", savePath), savePath);
  EXPECT_EQ(log.back(), "[info] Engine is shutting down gracefully");

  EXPECT_FALSE(boost::filesystem::exists(user.file("profile2.bin.dusktmp-Ab12Cd.part")));
  EXPECT_FALSE(boost::filesystem::exists(user.file("config.json.dusktmp-Zz99Yy.part")));
  for (const auto& name : mine) EXPECT_EQ(user.read(name), "mine") << name;
  EXPECT_GE(Tests::FindLine(log, "[info] Removed profile2.bin.dusktmp-Ab12Cd.part, left by an interrupted save"), 0);

  // No config.json was planted, so the game wrote this one itself. The quotes around each key
  // below keep a longer name from matching.
  const std::string config = user.read("config.json");
  for (const char* key : {"Width", "Height", "Contrast", "Fullscreen", "VSync", "MasterVolume", "MusicVolume",
                          "FxVolume", "ShowMiniMap", "Lang", "InputBindings"})
    EXPECT_NE(config.find(std::string("\"") + key + "\""), std::string::npos) << key;
}

TEST_F(GameProcessTest, BadOptionsTakeTheErrorPath) {
  // abc has no digits, and 5000000000 is over the largest 32-bit int, 2147483647. std::stol and
  // std::stoi throw for these, and the exception's text is the function's name.
  const struct {
    const char* option;
    const char* message;
  } cases[] = {{"--sample-time=abc", "stol"}, {"--log-size=5000000000", "stoi"}};
  for (const auto& c : cases) {
    Tests::TempDir folder;
    Tests::GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, folder.path(), {c.option});
    const auto exit = game.wait(Tests::START_TIMEOUT);
    // The error is passed on out of main, so the process ends abnormally.
    EXPECT_FALSE(exit.exited) << c.option;
    EXPECT_EQ(exit.code, SIGABRT) << c.option;
    const auto log = Tests::LogLines(folder);
    const int error = Tests::FindLine(log, std::string("[error] ") + c.message);
    ASSERT_GE(error, 0) << c.option;
    ASSERT_LT(error + 1, static_cast<int>(log.size()));
    EXPECT_EQ(log[error + 1], "[warn] Engine is shutting down due to an error") << c.option;
  }
}

TEST_F(GameProcessTest, ASettingsFileNestedTooDeepTakesTheErrorPathAndStaysAsItIs) {
  // Far past the 512 levels named in the error. A parser that calls itself once a level could run
  // out of stack here, which would end in SIGSEGV and not in the SIGABRT that ErrorPathLine
  // expects.
  const std::string nested(100000, '[');
  user.write("config.json", nested);
  Tests::GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {});
  const std::string error = ErrorPathLine(game, user); // not a stack overflow
  EXPECT_NE(error.find(user.file("config.json")), std::string::npos) << error;
  EXPECT_NE(error.find("nested deeper than 512 levels"), std::string::npos) << error;
  // A settings file that is refused must not be replaced by defaults, or the user would lose it.
  EXPECT_EQ(user.read("config.json"), nested);
}

// Started in a level there is no title to go back to: a save slot that is no save file ends
// the start at once through the error path, its message naming the file and why.
TEST_F(GameProcessTest, ALevelStartOnASlotThatIsNoSaveFileTakesTheErrorPathNamingIt) {
  for (const auto kind : {Tests::StandIn::Pipe, Tests::StandIn::Device, Tests::StandIn::Oversized}) {
    Tests::TempDir folder;
    const Tests::StandIn standIn(kind, folder.file("profile1.bin"), MAX_SAVE_BYTES);
    SCOPED_TRACE(standIn.what());
    Tests::GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, folder.path(), {"duskspire/c02.level"});
    const std::string error = ErrorPathLine(game, folder);
    const std::string start = "[error] Cannot start a game in save slot 1: Cannot read save file '" +
                              folder.file("profile1.bin") + "': ";
    EXPECT_EQ(error.compare(0, start.size(), start), 0) << error;
    // Looked for only after the fixed start, so nothing in the file's path can pass for the
    // reason.
    EXPECT_NE(error.find(standIn.reason(), start.size()), std::string::npos) << error;
    // symlink_status looks at the entry itself and does not follow a link, so this asks only
    // whether the refused file was left in its place.
    EXPECT_TRUE(boost::filesystem::exists(boost::filesystem::symlink_status(folder.file("profile1.bin"))));
  }
}

TEST_F(GameProcessTest, AUserFolderThatCannotBeMadeEndsWithStatusOne) {
  user.write("plain-file", "");
  // The folder's parent is a regular file, so no folder can be made below it. The game returns a
  // status here instead of aborting, and no log is read, since the folder it would be in does not
  // exist.
  Tests::GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.file("plain-file/Duskspire"), {});
  const auto exit = game.wait(Tests::START_TIMEOUT);
  ASSERT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 1);
}

// The test screen offers one size (Xvfb's), below the default 1920x1080: a size it cannot
// show becomes the screen's own, so the options name the size the player sees.
TEST_F(GameProcessTest, AWindowSizeTheDisplayCannotShowTakesTheScreensSize) {
  int screenWidth = 0, screenHeight = 0;
  ASSERT_TRUE(Tests::XDisplay().screenSize(&screenWidth, &screenHeight));
  // Where the default 1920x1080 fits, the first start has no reason to warn or to change its size.
  if (screenWidth >= 1920 && screenHeight >= 1080) GTEST_SKIP() << "the screen takes the default size";
  const struct {
    const char* name;
    const char* config;  // null: a first start
    const char* widthWarning;
  } cases[] = {
      {"first start", nullptr, "[warn] Context.WindowParams.Width 1920 is outside the display's "},
      {"no display's size", R"({"Context": {"WindowParams": {"Width": "-5", "Height": "100000", "Fullscreen": "false"}}})",
       "[warn] Context.WindowParams.Width -5 is outside the display's "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tests::TempDir folder;
    if (c.config != nullptr) folder.write("config.json", c.config);
    Tests::GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, folder.path(), {});
    const unsigned long window = game.waitForFirstFrame(Tests::START_TIMEOUT);
    ASSERT_NE(window, 0u) << "no frame was presented";
    int width = 0, height = 0;
    EXPECT_TRUE(Tests::XDisplay().windowSize(window, &width, &height));
    EXPECT_EQ(width, screenWidth);
    EXPECT_EQ(height, screenHeight);
    Tests::CloseCleanly(game, window, folder);

    const auto log = Tests::LogLines(folder);
    const auto warned = [&log](const std::string& start) {
      for (const auto& line : log)
        if (line.compare(0, start.size(), start) == 0) return true;
      return false;
    };
    EXPECT_TRUE(warned(c.widthWarning));
    // Written back, so the next start is clean and the options show it.
    const std::string config = folder.read("config.json");
    // The closing quote makes the number match whole: 1280 is not found in 12800.
    EXPECT_NE(config.find("\"Width\": \"" + std::to_string(screenWidth) + "\""), std::string::npos) << config;
    EXPECT_NE(config.find("\"Height\": \"" + std::to_string(screenHeight) + "\""), std::string::npos) << config;
  }
}

TEST_F(GameProcessTest, AnOldLogThatCannotBeRemovedTakesTheErrorPath) {
  Tests::TempDir working;
  // A plain remove fails on a folder that is not empty. This folder holds no game content either,
  // so the check for engine.log in the message tells this error from one about missing content.
  working.write("engine.log/kept", "a folder where the old log would be");
  Tests::GameProcess game(DUSK_GAME_EXECUTABLE, working.path(), user.path(), {});
  const std::string error = ErrorPathLine(game, user);
  EXPECT_NE(error.find("engine.log"), std::string::npos) << error;
}

// A log in the user folder that is no regular file is left where it is and nothing goes into
// it: a pipe no longer holds the start for good, and a folder is not moved aside.
TEST_F(GameProcessTest, ALogThatIsNoRegularFileIsLeftAloneAndTheGameRunsAndEndsAsEver) {
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a named pipe" : "a folder");
    Tests::TempDir folder;
    // Declared before the game, so it outlives it, and null on the folder pass. It counts what
    // comes through the pipe for the check below.
    std::unique_ptr<Tests::DrainedPipe> drained;
    if (pipe) drained = std::make_unique<Tests::DrainedPipe>(folder.file("engine.log"));
    else folder.write("engine.log/mine", "kept");
    // With the 10-byte limit a regular log would be rotated over this file, so its text surviving
    // shows that no rotation took place.
    folder.write("engine.backup.log", "older backup");
    Tests::GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, folder.path(), {"--log-size=10"});
    const unsigned long window = game.waitForFirstFrame(Tests::START_TIMEOUT);
    ASSERT_NE(window, 0u) << "no frame was presented";
    game.requestClose(window);
    const auto exit = game.wait(Tests::START_TIMEOUT);
    EXPECT_TRUE(exit.exited) << "ended by signal " << exit.code;
    EXPECT_EQ(exit.code, 0);

    if (pipe) {
      EXPECT_EQ(drained->received(), 0u) << "the log was written into the pipe";
      EXPECT_EQ(boost::filesystem::status(folder.file("engine.log")).type(), boost::filesystem::fifo_file);
    } else {
      EXPECT_TRUE(boost::filesystem::is_directory(folder.file("engine.log")));
      EXPECT_TRUE(boost::filesystem::exists(folder.file("engine.log/mine")));
    }
    EXPECT_EQ(folder.read("engine.backup.log"), "older backup");
  }
}

// The gamepad database is optional, but one that is there and refused is named, with why.
TEST_F(GameProcessTest, ARefusedGamepadDatabaseIsNamedInTheLogAndTheGameGoesOn) {
  Tests::TempDir working;
  // Links the sample content into a folder of the test's own, so the bad database can be put
  // beside it without touching the shared content. An engine.log is left out, so no old log stands
  // in the game's working folder.
  for (const auto& entry : boost::filesystem::directory_iterator(DUSK_SAMPLE_CONTENT)) {
    const std::string name = entry.path().filename().string();
    if (name != "engine.log") boost::filesystem::create_symlink(entry.path(), working.file(name));
  }
  const Tests::StandIn standIn(Tests::StandIn::Device, working.file("gamecontrollerdb.txt"), 0);
  Tests::GameProcess game(DUSK_GAME_EXECUTABLE, working.path(), user.path(), {});
  const unsigned long window = game.waitForFirstFrame(Tests::START_TIMEOUT);
  ASSERT_NE(window, 0u) << "no frame was presented";
  Tests::CloseCleanly(game, window, user);
  const auto log = Tests::LogLines(user);
  EXPECT_GE(Tests::FindLine(log, "[warn] Cannot read 'gamecontrollerdb.txt': " + standIn.reason() +
                                     "; the built-in gamepad mappings apply"),
            0);
}
