/*
 * These tests pin down the JSON reader and writer and the helpers that replace files and clear
 * leftovers. Those that touch the disk work in a temporary folder of their own, so directory
 * counts and file names are not disturbed by other tests.
 */
#include "app/atomicfile.h"
#include "app/jsonio.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>

using namespace Velkor;

// Comment marks inside strings must survive, and an escaped quote must not end the string, or the
// text after it would be cut as a comment.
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

TEST(Json, WritesPrettyRoundTrip) {
  Tests::TempDir dir;
  boost::property_tree::ptree tree;
  tree.put("Context.WindowParams.Width", 1280);
  Json::WriteFile(dir.file("config.json"), tree);
  const std::string text = dir.read("config.json");
  EXPECT_NE(text.find("    \"Context\""), std::string::npos);
  EXPECT_NE(text.find("\"1280\""), std::string::npos); // every value a string
  // The tree stores the number as text from the start, so it equals the tree read back.
  EXPECT_EQ(Json::ReadFile(dir.file("config.json")), tree);
}

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporary) {
  Tests::TempDir dir;
  IO::WriteFileAtomically(dir.file("f"), "old");
  IO::WriteFileAtomically(dir.file("f"), "new contents");
  EXPECT_EQ(IO::ReadWholeFile(dir.file("f")), "new contents");
  // One entry in the folder means the target alone is left, without a temporary beside it.
  EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(dir.path()), {}), 1);
  // Missing parent folders are an error and are not created.
  EXPECT_THROW(IO::WriteFileAtomically(dir.file("no/such/folder/f"), "x"), std::runtime_error);
  EXPECT_THROW(IO::ReadWholeFile(dir.file("missing")), std::runtime_error);
}

TEST(AtomicFile, OnlyStaleTemporariesOfTheNamedFilesAreRemoved) {
  Tests::TempDir dir;
  // A temporary is a listed name, a dot and exactly six letters or digits.
  const std::vector<std::string> stale = {"profile1.bin.aB3xY9", "config.json.000000"};
  // Each near miss breaks one part of that pattern: five or seven characters, a hyphen, no dot
  // before the suffix, or a base name that is not in the list passed below.
  const std::vector<std::string> kept = {
      "profile1.bin",        "config.json",          "profile1.bin.tmp",    "profile1.bin.aB3xY",
      "profile1.bin.aB3xY9z", "profile1.bin.aB-xY9", "profile2.binXaB3xY9", "notes.txt.aB3xY9",
      "engine.log"};
  for (const auto& name : stale) dir.write(name, "x");
  for (const auto& name : kept) dir.write(name, "x");
  boost::filesystem::create_directory(dir.file("profile3.bin.Qw12Er")); // not a file of ours
  // The link's target does not exist, so the check below asks for the link itself instead of
  // following it.
  boost::filesystem::create_symlink(dir.file("elsewhere"), dir.file("profile4.bin.Zx98Cv"));

  std::vector<std::string> removed =
      IO::RemoveStaleTemporaries(dir.path(), {"config.json", "profile1.bin", "profile2.bin", "profile3.bin",
                                              "profile4.bin"});
  // Sorted because directory order is not fixed.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"config.json.000000", "profile1.bin.aB3xY9"}));
  for (const auto& name : kept) EXPECT_TRUE(boost::filesystem::exists(dir.file(name))) << name;
  EXPECT_TRUE(boost::filesystem::is_directory(dir.file("profile3.bin.Qw12Er")));
  EXPECT_TRUE(boost::filesystem::is_symlink(dir.file("profile4.bin.Zx98Cv")));
  // A missing folder gives an empty result instead of an exception.
  EXPECT_TRUE(IO::RemoveStaleTemporaries(dir.file("missing"), {"config.json"}).empty());
}
