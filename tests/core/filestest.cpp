#include "core/atomicfile.h"
#include "core/jsonio.h"
#include "support/asuser.h"
#include "support/logcapture.h"
#include "support/standin.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>

using namespace Velkor;

TEST(Json, ReadsCommentsOutsideStrings) {
  const std::string text = R"({
    // a line comment
    "url": "http://example//not-a-comment", /* block
    over lines */ "n": 3,
    "s": "a /* kept */ b", "esc": "quote \" // still string"
  })";
  const auto tree = Json::ReadString(text);
  EXPECT_EQ(tree.get<std::string>("url"), "http://example//not-a-comment");
  EXPECT_EQ(tree.get<int>("n"), 3);
  EXPECT_EQ(tree.get<std::string>("s"), "a /* kept */ b");
  EXPECT_EQ(tree.get<std::string>("esc"), "quote \" // still string");
}

TEST(Json, ErrorsNameTheFile) {
  Tests::TempDir dir;
  dir.write("bad.json", "{\n\"a\": \n}");
  try {
    Json::ReadFile(dir.file("bad.json"));
    FAIL();
  } catch (const boost::property_tree::json_parser_error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
    EXPECT_EQ(e.line(), 3u);
  }
  EXPECT_THROW(Json::ReadFile(dir.file("missing.json")), boost::property_tree::json_parser_error);
}

// The reader recurses per level: nesting past the cap and oversized files are refused with
// the reader's error naming the file, before any parsing.
TEST(Json, DeepNestingAndHugeFilesAreRefusedNamingTheFile) {
  const auto nested = [](int levels, const std::string& inner = "") {
    return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
  };
  EXPECT_NO_THROW(Json::ReadString(nested(Json::MAX_DEPTH)));
  // Brackets inside strings and comments are no nesting.
  EXPECT_NO_THROW(Json::ReadString("{\"a\": \"" + std::string(5000, '[') + "\"}"));
  EXPECT_NO_THROW(Json::ReadString("// " + std::string(5000, '{') + "\n{\"a\": 1}"));

  Tests::TempDir dir;
  dir.write("deep.json", nested(Json::MAX_DEPTH + 1));
  dir.write("config.json", std::string(100000, '['));
  dir.write("huge.json", "{\"a\": \"" + std::string(Json::MAX_FILE_BYTES, 'x') + "\"}");
  for (const char* name : {"deep.json", "config.json", "huge.json"}) {
    try {
      Json::ReadFile(dir.file(name));
      ADD_FAILURE() << name;
    } catch (const boost::property_tree::json_parser_error& e) {
      EXPECT_EQ(e.filename(), dir.file(name));
      EXPECT_NE(e.message().find(name == std::string("huge.json") ? "larger than" : "nested deeper than 512"),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(Json, WritesPrettyRoundTrip) {
  Tests::TempDir dir;
  boost::property_tree::ptree tree;
  tree.put("Context.WindowParams.Width", 1280);
  Json::WriteFile(dir.file("config.json"), tree);
  const std::string text = dir.read("config.json");
  EXPECT_NE(text.find("    \"Context\""), std::string::npos);
  EXPECT_NE(text.find("\"1280\""), std::string::npos); // every value a string
  EXPECT_EQ(Json::ReadFile(dir.file("config.json")), tree);
}

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporary) {
  Tests::TempDir dir;
  IO::WriteFileAtomically(dir.file("f"), "old");
  IO::WriteFileAtomically(dir.file("f"), "new contents");
  EXPECT_EQ(IO::ReadWholeFile(dir.file("f")), "new contents");
  EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_THROW(IO::WriteFileAtomically(dir.file("no/such/folder/f"), "x"), std::runtime_error);
  EXPECT_THROW(IO::ReadWholeFile(dir.file("missing")), std::runtime_error);
}

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Sets the process's file-creation mask while it lives.
class ScopedUmask {
public:
  explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(previous_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
  mode_t previous_;
};

} // namespace

// A new file is a usual user file: read and write for everyone less the user's mask, so a
// user with the mask 077 keeps saves to themselves. A user who gave a file its mode keeps
// that mode, whatever the mask.
TEST(AtomicFile, ANewFileTakesTheUmaskAndAReplacementKeepsTheModeOfTheFileItReplaces) {
  Tests::TempDir dir;
  const struct {
    const char* name;
    mode_t umask;
    int before;  // -1: no file yet
    mode_t after;
  } cases[] = {{"new under 022", 022, -1, 0644},       {"new under 077", 077, -1, 0600},
               {"new under 002", 002, -1, 0664},       {"private", 022, 0600, 0600},
               {"group", 022, 0640, 0640},             {"read-only", 022, 0444, 0444},
               {"open under 077", 077, 0644, 0644}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    if (c.before >= 0) {
      dir.write(c.name, "old");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.before)), 0);
    }
    {
      const ScopedUmask mask(c.umask);
      IO::WriteFileAtomically(path, "new");
    }
    EXPECT_EQ(ModeOf(path), c.after);
    EXPECT_EQ(IO::ReadWholeFile(path), "new");
  }
}

// A save or config.json kept elsewhere (a synced folder) through a link stays a link: the
// file at its end gets the new contents and keeps its mode, and no temporary is left in
// either folder. Where the user may write that file but not replace it (a folder closed to
// them, or a sticky shared folder where the file is another's, given to them to write) it
// is written in place, which the log says once. A link that leads to no regular file is
// replaced by one, as any other name.
TEST(AtomicFile, ALinkToARegularFileStaysAndItsFileIsReplaced) {
  namespace fs = boost::filesystem;
  // Where the link points, given the folder the file is in.
  const struct {
    const char* name;
    std::string (*to)(const Tests::TempDir& elsewhere);
    int links;  // in the chain to the file
  } cases[] = {
      {"absolute", [](const Tests::TempDir& e) { return e.file("real.bin"); }, 1},
      {"relative", [](const Tests::TempDir& e) { return "../" + fs::path(e.path()).filename().string() + "/real.bin"; },
       1},
      {"a chain", [](const Tests::TempDir& e) { return e.file("middle.bin"); }, 2},
  };
  const struct {
    const char* name;
    const char* refused;  // why the file is written in place, or nullptr when it is replaced
  } folders[] = {{"the user's", nullptr},
                 {"a folder the user cannot write", "Permission denied"},
                 {"a sticky folder where the file is another's", "Operation not permitted"}};
  for (const auto& f : folders) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", in " + f.name);
      Tests::TempDir here;
      Tests::TempDir elsewhere;
      elsewhere.write("real.bin", "old");
      ASSERT_EQ(::chmod(elsewhere.file("real.bin").c_str(), 0640), 0);
      if (c.links == 2) fs::create_symlink("real.bin", elsewhere.file("middle.bin"));
      const std::string link = here.file("profile1.bin");
      fs::create_symlink(c.to(elsewhere), link);
      Tests::AsUser::GiveUserFolder();
      Tests::AsUser::Give(here.path());
      std::optional<Tests::ClosedFolder> shared;
      if (f.refused == nullptr) {
        Tests::AsUser::Give(elsewhere.path());
      } else if (std::string(f.refused) == "Permission denied") {
        shared.emplace(elsewhere.path());
      } else {
        // The file stays root's, writable by the user's group; only root can keep it so.
        if (::geteuid() != 0) continue;
        ASSERT_EQ(::chmod(elsewhere.path().c_str(), 01777), 0);
        ASSERT_EQ(::chmod(elsewhere.file("real.bin").c_str(), 0660), 0);
        Tests::AsUser::GiveGroup(elsewhere.file("real.bin"));
      }
      if (f.refused == nullptr || shared) Tests::AsUser::Give(elsewhere.file("real.bin"));
      const mode_t mode = ModeOf(elsewhere.file("real.bin"));
      const Tests::LogCapture log;

      {
        const Tests::AsUser user;
        if (!user.holds()) GTEST_SKIP() << "runs as root and cannot open files as another user";
        IO::WriteFileAtomically(link, "first save");
        IO::WriteFileAtomically(link, "new save");
      }
      ASSERT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(fs::read_symlink(link).string(), c.to(elsewhere));
      EXPECT_EQ(elsewhere.read("real.bin"), "new save");
      EXPECT_EQ(ModeOf(elsewhere.file("real.bin")), mode);
      if (c.links == 2) {
        EXPECT_TRUE(fs::is_symlink(elsewhere.file("middle.bin")));
      }
      EXPECT_EQ(std::distance(fs::directory_iterator(here.path()), {}), 1);
      EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), {}), c.links);
      EXPECT_EQ(log.count("' cannot be replaced through a temporary file beside it ("), f.refused ? 1 : 0);
      if (f.refused) {
        EXPECT_EQ(log.count("'" + elsewhere.file("real.bin") + "' cannot be replaced through a temporary file beside it (" +
                            f.refused + "), so '" + link + "' (a link to '" + elsewhere.file("real.bin") +
                            "') is written in place"),
                  1);
      }
    }
  }

  Tests::TempDir dir;
  fs::create_symlink(dir.file("missing/real.bin"), dir.file("dangling"));
  fs::create_symlink("loop", dir.file("loop"));
  fs::create_symlink("/dev/null", dir.file("device"));
  fs::create_directory(dir.file("folder"));
  fs::create_symlink("folder", dir.file("to-folder"));
  for (const char* name : {"dangling", "loop", "device", "to-folder"}) {
    SCOPED_TRACE(name);
    IO::WriteFileAtomically(dir.file(name), "new");
    EXPECT_EQ(fs::symlink_status(dir.file(name)).type(), fs::regular_file);
    EXPECT_EQ(dir.read(name), "new");
  }
  EXPECT_TRUE(fs::is_empty(dir.file("folder")));
}

// Only a link's file is written in place, and only one the user may write: a file of the
// user's own in a folder they cannot write, and a link's file they cannot write either, stay
// as they were, and the error names the file.
TEST(AtomicFile, WhatTheUserCannotReplaceOrWriteStaysAsItWas) {
  namespace fs = boost::filesystem;
  Tests::TempDir here;
  Tests::TempDir shared;
  shared.write("config.json", "old");
  shared.write("theirs.json", "old");
  ASSERT_EQ(::chmod(shared.file("theirs.json").c_str(), 0444), 0);
  Tests::AsUser::Give(shared.file("config.json"));
  fs::create_symlink(shared.file("theirs.json"), here.file("config.json"));
  Tests::AsUser::Give(here.path());
  const Tests::ClosedFolder closed(shared.path());
  const struct {
    std::string path;
    std::string file;
  } cases[] = {{shared.file("config.json"), "config.json"}, {here.file("config.json"), "theirs.json"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    {
      const Tests::AsUser user;
      if (!user.holds()) GTEST_SKIP() << "runs as root and cannot open files as another user";
      try {
        IO::WriteFileAtomically(c.path, "new");
        ADD_FAILURE() << "written";
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'" + c.path + "'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Permission denied"), std::string::npos) << e.what();
      }
    }
    EXPECT_EQ(shared.read(c.file), "old");
  }
  EXPECT_TRUE(fs::is_symlink(here.file("config.json")));
  EXPECT_EQ(std::distance(fs::directory_iterator(shared.path()), {}), 2);
}

TEST(AtomicFile, OnlyStaleTemporariesOfTheNamedFilesAreRemoved) {
  Tests::TempDir dir;
  const std::vector<std::string> stale = {"profile1.bin.dusktmp-aB3xY9.part", "config.json.dusktmp-000000.part"};
  // The user's own copies beside the real files, and names that only look like ours.
  const std::vector<std::string> kept = {
      "profile1.bin",        "config.json",          "profile1.bin.backup", "profile2.bin.old123",
      "config.json.backup",  "profile1.bin.aB3xY9", "profile1.bin.tmp",    "profile1.bin.dusktmp-aB3xY.part",
      "profile1.bin.dusktmp-aB3xY9", "profile1.bin.dusktmp-aB-xY9.part", "profile1.bin.dusktmp-aB3xY9.partx",
      "profile2.bin.dusktmp-aB3xY9.part.backup", "notes.txt.dusktmp-aB3xY9.part", "engine.log"};
  for (const auto& name : stale) dir.write(name, "x");
  for (const auto& name : kept) dir.write(name, "x");
  boost::filesystem::create_directory(dir.file("profile3.bin.dusktmp-Qw12Er.part")); // not a file of ours
  boost::filesystem::create_symlink(dir.file("elsewhere"), dir.file("profile4.bin.dusktmp-Zx98Cv.part"));

  std::vector<std::string> removed =
      IO::RemoveStaleTemporaries(dir.path(), {"config.json", "profile1.bin", "profile2.bin", "profile3.bin",
                                              "profile4.bin"});
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"config.json.dusktmp-000000.part", "profile1.bin.dusktmp-aB3xY9.part"}));
  for (const auto& name : kept) EXPECT_TRUE(boost::filesystem::exists(dir.file(name))) << name;
  EXPECT_TRUE(boost::filesystem::is_directory(dir.file("profile3.bin.dusktmp-Qw12Er.part")));
  EXPECT_TRUE(boost::filesystem::is_symlink(dir.file("profile4.bin.dusktmp-Zx98Cv.part")));
  EXPECT_TRUE(IO::RemoveStaleTemporaries(dir.file("missing"), {"config.json"}).empty());
}

// A target that is a link is written beside its file, in another folder (a synced one), where
// a crash leaves the temporary: there only that file's own go. Temporaries named after the
// link or after a link in the middle of a chain are none of ours, nor is anything beside what
// is no regular file; no link found there is followed.
TEST(AtomicFile, StaleTemporariesBesideALinksFileAreRemovedAndNothingElse) {
  namespace fs = boost::filesystem;
  Tests::TempDir user;
  Tests::TempDir synced;
  Tests::TempDir other;
  synced.write("slot1.bin", "save");
  other.write("real.json", "{}");
  fs::create_symlink(other.file("real.json"), synced.file("middle.json"));
  fs::create_directory(synced.file("slot3"));
  fs::create_symlink(synced.file("slot1.bin"), user.file("profile1.bin"));
  fs::create_symlink(synced.file("middle.json"), user.file("config.json"));
  fs::create_symlink(synced.file("slot3"), user.file("profile3.bin"));
  fs::create_symlink(synced.file("missing.bin"), user.file("profile4.bin"));
  const std::vector<std::string> stale = {synced.file("slot1.bin.dusktmp-aB3xY9.part"),
                                          other.file("real.json.dusktmp-000000.part")};
  const std::vector<std::string> kept = {
      synced.file("slot1.bin.backup"),
      synced.file("slot1.bin.dusktmp-aB3xY.part"),
      synced.file("slot1.bin.dusktmp-aB3xY9.partx"),
      synced.file("slot1.bin.dusktmp-aB3xY9"),
      synced.file("slot2.bin.dusktmp-aB3xY9.part"),
      synced.file("profile1.bin.dusktmp-aB3xY9.part"),
      synced.file("middle.json.dusktmp-aB3xY9.part"),
      synced.file("slot3.dusktmp-aB3xY9.part"),
      synced.file("missing.bin.dusktmp-aB3xY9.part"),
      other.file("real.json.dusktmp-00000.part"),
      other.file("config.json.dusktmp-000000.part")};
  for (const auto& path : stale) std::ofstream(path) << "partial";
  for (const auto& path : kept) std::ofstream(path) << "mine";
  fs::create_directory(synced.file("slot1.bin.dusktmp-Qw12Er.part"));
  fs::create_symlink(other.file("real.json"), synced.file("slot1.bin.dusktmp-Zx98Cv.part"));
  other.write("slot1.bin.dusktmp-aB3xY9.part", "not beside the file");

  std::vector<std::string> removed = IO::RemoveStaleTemporaries(
      user.path(), {"config.json", "profile1.bin", "profile2.bin", "profile3.bin", "profile4.bin"});
  std::sort(removed.begin(), removed.end());
  std::vector<std::string> expected = stale;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
  for (const auto& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::is_directory(synced.file("slot1.bin.dusktmp-Qw12Er.part")));
  EXPECT_TRUE(fs::is_symlink(synced.file("slot1.bin.dusktmp-Zx98Cv.part")));
  EXPECT_EQ(other.read("real.json"), "{}");
  EXPECT_EQ(other.read("slot1.bin.dusktmp-aB3xY9.part"), "not beside the file");
  EXPECT_EQ(synced.read("slot1.bin"), "save");
  EXPECT_EQ(std::distance(fs::directory_iterator(user.path()), {}), 4);
}

// Each is refused before anything is read, so a pipe does not wait for a writer and a device
// is not read on for ever; the error names the file, and the file stays.
TEST(GuardedRead, WhatIsNoRegularFileWithinTheLimitIsRefusedAtOnceNamingIt) {
  constexpr std::size_t LIMIT = 64;
  for (const auto kind : {Tests::StandIn::Pipe, Tests::StandIn::Device, Tests::StandIn::Oversized}) {
    Tests::TempDir dir;
    const std::string path = dir.file("slot.bin");
    const Tests::StandIn standIn(kind, path, LIMIT);
    SCOPED_TRACE(standIn.what());
    try {
      IO::ReadWholeFile(path, LIMIT);
      ADD_FAILURE() << "read";
    } catch (const IO::ReadError& e) {
      EXPECT_EQ(e.path(), path);
      EXPECT_NE(e.reason().find(standIn.reason()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_TRUE(boost::filesystem::exists(boost::filesystem::symlink_status(path)));
  }
  Tests::TempDir dir;
  boost::filesystem::create_directory(dir.file("folder"));
  EXPECT_THROW(IO::ReadWholeFile(dir.file("folder")), IO::ReadError);
  dir.write("exact", std::string(LIMIT, 'x'));
  EXPECT_EQ(IO::ReadWholeFile(dir.file("exact"), LIMIT), std::string(LIMIT, 'x'));
}

// The settings reader goes the same way: its errors stay the JSON reader's.
TEST(GuardedRead, SettingsInAPipeOrDeviceOrTooLargeAreRefusedNamingTheFile) {
  for (const auto kind : {Tests::StandIn::Pipe, Tests::StandIn::Device, Tests::StandIn::Oversized}) {
    Tests::TempDir dir;
    const Tests::StandIn standIn(kind, dir.file("config.json"), Json::MAX_FILE_BYTES);
    SCOPED_TRACE(standIn.what());
    try {
      Json::ReadFile(dir.file("config.json"));
      ADD_FAILURE() << "read";
    } catch (const boost::property_tree::json_parser_error& e) {
      EXPECT_EQ(e.filename(), dir.file("config.json"));
      EXPECT_NE(e.message().find(standIn.reason()), std::string::npos) << e.what();
    }
  }
}

TEST(GuardedRead, AFileThatGrowsPastItsLimitWhileReadIsRefused) {
  Tests::TempDir dir;
  dir.write("growing", "12345");
  IO::InputFile file(dir.file("growing"), 10);
  EXPECT_EQ(file.size(), 5u);
  std::ofstream(dir.file("growing"), std::ios::app) << std::string(20, 'x');
  char bytes[64];
  try {
    file.read(bytes, sizeof bytes);
    ADD_FAILURE() << "read past the limit";
  } catch (const IO::ReadError& e) {
    EXPECT_NE(e.reason().find("larger than 10 bytes"), std::string::npos) << e.what();
  }
}
