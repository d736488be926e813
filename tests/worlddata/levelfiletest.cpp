/*
 * Tests the binary level format in memory and on disk. SmallLevel is serialized by the content
 * tool's writer, then parsed back whole, cut short, or with single fields damaged. The later tests
 * cover the hashed file path and the reading of gzip, stored, damaged and refused files. Most
 * failures must arrive as an EngineException whose text holds the level name; negative surface and
 * resource name counts are the exception. The byte offsets used for patching are worked out by
 * hand from SmallLevel's strings, so the two must change together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>

#include "core/exceptions.h"
#include "content/levelwriter.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"
#include "support/standin.h"
#include "support/tempdir.h"

namespace Velkor {
namespace {

const std::string LEVEL = "graveyard/grave-hub.level";

// One record carries arguments and the other a script, so both variable parts of a record are
// exercised. The lengths of the names in resourceNames and nameList are repeated as plain numbers
// in the offset sums of the tests below; a longer name here shifts those offsets.
LevelData SmallLevel() {
  LevelData data;
  data.hasRoomScript = true;
  data.backgroundTrack = 7;
  data.levelName = LEVEL;
  data.roomScript = "scripts/rooms/hub.lua";
  data.backdropName = "BACKDROP";
  const float bounds[8] = {-1, 3, -1, 1, -0.5f, 2.5f, -1, 1};
  std::memcpy(data.bounds, bounds, sizeof(bounds));
  data.resourceNames = {"#FF8000", "TILE"};
  data.nameList = {"alpha", "beta"};
  data.nameGroups = {{"g", {"x", "y"}}, {"empty", {}}};
  LevelRecord box;
  box.kind = 3;
  box.x = 0.5f;
  box.arguments = {{"speed", "1.5", ParsedArg::NUMBER}, {"label", "hello", ParsedArg::STRING}};
  LevelRecord tile;
  tile.kind = 1;
  tile.resourceIndex = 1;
  tile.script = "scripts/tile.lua";
  data.records = {box, tile};
  return data;
}

// Byte offset of the resource name count in SmallLevel's binary form.
size_t ResourceCountOffset(const LevelData& data) {
  // 11 is the fixed head: 2 bytes of tag, 1 of flag, 4 of record count and 4 of background track.
  // Each string adds its NUL, and 32 is the eight bounds floats. For SmallLevel that is 11 + 26 +
  // 22 + 9 + 32 = 100.
  return 11 + data.levelName.size() + 1 + data.roomScript.size() + 1 + data.backdropName.size() + 1 + 32;
}

// Overwrites four bytes in the host's byte order, the same way the writer stores a count. It works
// on its own copy, so the caller's bytes can be patched again; offset + 4 must not pass the end.
std::string Patched(std::string bytes, size_t offset, int32_t value) {
  std::memcpy(&bytes[offset], &value, sizeof(value));
  return bytes;
}

// Catches EngineException alone: any other exception type leaves the helper and fails the test
// that called it.
void ExpectNamesLevel(const std::function<void()>& action, const std::string& level) {
  try {
    action();
    FAIL() << "no error";
  } catch (const EngineException& e) {
    EXPECT_NE(std::string(e.what()).find(level), std::string::npos) << e.what();
  }
}

TEST(LevelFileTest, WrittenLevelParsesBack) {
  const LevelData parsed = ParseLevel(Content::SerializeLevel(SmallLevel()), LEVEL);
  EXPECT_TRUE(parsed.hasRoomScript);
  EXPECT_EQ(parsed.backgroundTrack, 7);
  EXPECT_EQ(parsed.levelName, LEVEL);
  EXPECT_EQ(parsed.roomScript, "scripts/rooms/hub.lua");
  EXPECT_EQ(parsed.backdropName, "BACKDROP");
  EXPECT_FLOAT_EQ(parsed.bounds[1], 3.0f);
  EXPECT_FLOAT_EQ(parsed.bounds[4], -0.5f);
  EXPECT_EQ(parsed.resourceNames, (std::vector<std::string>{"#FF8000", "TILE"}));
  EXPECT_EQ(parsed.nameList, (std::vector<std::string>{"alpha", "beta"}));
  ASSERT_EQ(parsed.nameGroups.size(), 2u);
  EXPECT_EQ(parsed.nameGroups[0].second, (std::vector<std::string>{"x", "y"}));
  ASSERT_EQ(parsed.records.size(), 2u);
  EXPECT_EQ(parsed.records[0].kind, 3);
  EXPECT_FLOAT_EQ(parsed.records[0].x, 0.5f);
  ASSERT_EQ(parsed.records[0].arguments.size(), 2u);
  EXPECT_EQ(parsed.records[0].arguments[1].value, "hello");
  EXPECT_EQ(parsed.records[1].resourceIndex, 1);
  EXPECT_EQ(parsed.records[1].script, "scripts/tile.lua");
}

// Covers each shorter prefix, down to the empty file. The full size is left out of the loop
// because it parses. The trace prints the length that went wrong.
TEST(LevelFileTest, EveryTruncationFailsNamingTheLevel) {
  const std::string bytes = Content::SerializeLevel(SmallLevel());
  for (size_t size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    ExpectNamesLevel([&] { ParseLevel(bytes.substr(0, size), LEVEL); }, LEVEL);
  }
}

TEST(LevelFileTest, CorruptedFieldsFailClearly) {
  const LevelData data = SmallLevel();
  const std::string bytes = Content::SerializeLevel(data);
  const size_t resources = ResourceCountOffset(data);
  // Skips the 4-byte resource count, then #FF8000 and TILE with their NULs (8 and 5 bytes), which
  // lands on the name list count at 117.
  const size_t names = resources + 4 + 8 + 5;

  LevelData badIndex = data;
  // The table holds two names, so 2 is the first index past its end.
  badIndex.records[1].resourceIndex = 2;
  LevelData negativeIndex = data;
  negativeIndex.records[0].resourceIndex = -1;
  LevelData noNames = data;
  noNames.resourceNames.clear();
  // Applies one change to the tile record of a fresh copy and serializes that, so the cases do not
  // affect each other.
  const auto withRecord = [&](const std::function<void(LevelRecord&)>& change) {
    LevelData changed = data;
    change(changed.records[1]);
    return Content::SerializeLevel(changed);
  };
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();

  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // Each case must fail with its own message, which shows that the intended check caught it. The
  // surface count sits at offset 3, after the tag and the flag. Even an empty name takes one byte,
  // so 1000 names cannot fit in a level of a few hundred bytes.
  const Case damaged[] = {
      {"resource index past the table", Content::SerializeLevel(badIndex), "resource index 2"},
      {"negative resource index", Content::SerializeLevel(negativeIndex), "resource index -1"},
      {"records without a name table", Content::SerializeLevel(noNames), "outside the name table"},
      {"huge surface count", Patched(bytes, 3, 1 << 30), "surface count"},
      {"huge resource name count", Patched(bytes, resources, 0x7fffffff), "resource name count"},
      {"huge name list count", Patched(bytes, names, 1000), "name list count"},
      {"last string without its NUL", bytes.substr(0, bytes.size() - 1), "NUL"},
      {"x not a number", withRecord([&](LevelRecord& r) { r.x = nan; }), "not a finite number"},
      {"y infinite", withRecord([&](LevelRecord& r) { r.y = -inf; }), "not a finite number"},
      {"depth infinite", withRecord([&](LevelRecord& r) { r.z = inf; }), "not a finite number"},
      {"scale not a number", withRecord([&](LevelRecord& r) { r.scaleY = nan; }), "not a finite number"},
  };
  for (const auto& c : damaged) {
    try {
      ParseLevel(c.bytes, LEVEL);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EngineException& e) {
      EXPECT_NE(std::string(e.what()).find(LEVEL), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }

  // Negative surface and resource name counts end in std::length_error, so they stay out of the
  // table, which expects EngineException.
  EXPECT_THROW(ParseLevel(Patched(bytes, 3, -1), LEVEL), std::length_error);
  EXPECT_THROW(ParseLevel(Patched(bytes, resources, -1), LEVEL), std::length_error);
}

// Here a negative count acts like zero: the group and the record are still read, with empty lists,
// and parsing goes on behind them.
TEST(LevelFileTest, NegativeGroupAndArgumentCountsReadNothing) {
  LevelData data = SmallLevel();
  data.nameGroups = {{"g", {}}};
  data.records.resize(1);
  data.records[0].arguments.clear();
  std::string bytes = Content::SerializeLevel(data);
  // From the resource count: its 4 bytes, the two names (8 + 5), the name list count (4), alpha
  // and beta (11), the group count (4) and the key g with its NUL (2). That is 100 + 38 = 138, the
  // size field of group g.
  const size_t groupSize = ResourceCountOffset(data) + 4 + 8 + 5 + 4 + 11 + 4 + 2;
  bytes = Patched(bytes, groupSize, -3);
  // The one record left ends with its argument count and four empty strings. Stepping back 4 bytes
  // for their NULs and 4 for the count itself reaches the count.
  const size_t argumentCount = bytes.size() - 4 - 4;
  bytes = Patched(bytes, argumentCount, -2);
  const LevelData parsed = ParseLevel(bytes, LEVEL);
  ASSERT_EQ(parsed.nameGroups.size(), 1u);
  EXPECT_TRUE(parsed.nameGroups[0].second.empty());
  ASSERT_EQ(parsed.records.size(), 1u);
  EXPECT_TRUE(parsed.records[0].arguments.empty());
}

// The state is part of what is hashed, so states of one level lie in unrelated places. The first
// two hex digits name the folder, the other 38 the file.
TEST(LevelFileTest, PathHashesTheStateFileName) {
  EXPECT_EQ(LevelFilePath(LEVEL, 0), "data/bin/85/4eab07950888b6b4ef98615dce4067dd8356f0");
  EXPECT_EQ(LevelFilePath(LEVEL, 2), "data/bin/72/acd1b8dc29ed7136f7722b5739982efad56ade");
}

TEST(LevelFileTest, ReadsGzipAndStoredFilesAndRejectsBadOnes) {
  Tests::TempDir dir;
  const std::string bytes = Content::SerializeLevel(SmallLevel());
  const std::string path = Content::WriteLevel(dir.path(), LEVEL, 0, SmallLevel());
  EXPECT_EQ(path, dir.path() + "/" + LevelFilePath(LEVEL, 0));
  EXPECT_EQ(ReadLevelFile(path, LEVEL), bytes);

  dir.write("stored", bytes);
  EXPECT_EQ(ReadLevelFile(dir.file("stored"), LEVEL), bytes);

  // A level of exactly LEVEL_MAX_BYTES once unpacked is still read; the oversized case below adds
  // one byte and must fail.
  const std::string full(LEVEL_MAX_BYTES, 'x');
  dir.write("full", Content::CompressLevel(full));
  EXPECT_EQ(ReadLevelFile(dir.file("full"), LEVEL).size(), LEVEL_MAX_BYTES);

  const std::string gz = Content::CompressLevel(bytes);
  std::string corrupt = gz;
  // Leaves the 10-byte gzip header, the first two bytes behind it and the 8-byte trailer alone, so
  // the file still looks like gzip and the damage lies in the compressed data.
  for (size_t i = 12; i < corrupt.size() - 8; ++i) corrupt[i] = char(0xff);
  dir.write("oversized", Content::CompressLevel(full + "y"));
  dir.write("truncated", gz.substr(0, gz.size() / 2));
  dir.write("corrupt", corrupt);
  // Nothing was written under the name missing, so that case covers a file that does not exist.
  for (const char* name : {"missing", "oversized", "truncated", "corrupt"}) {
    SCOPED_TRACE(name);
    ExpectNamesLevel([&] { ReadLevelFile(dir.file(name), LEVEL); }, LEVEL);
  }
}

// Refused before zlib sees a byte: a pipe is not waited on, a device not read on.
TEST(LevelFileTest, APipeADeviceOrAnOversizedFileIsRefusedNamingLevelAndFile) {
  for (const auto kind : {Tests::StandIn::Pipe, Tests::StandIn::Device, Tests::StandIn::Oversized}) {
    Tests::TempDir dir;
    // Declared after dir, so it is destroyed first, while the folder still exists.
    const Tests::StandIn standIn(kind, dir.file("level"), LEVEL_FILE_MAX_BYTES);
    SCOPED_TRACE(standIn.what());
    try {
      ReadLevelFile(dir.file("level"), LEVEL);
      ADD_FAILURE() << "read";
    } catch (const EngineException& e) {
      const std::string message = e.what();
      // Position 0 means that the message must start with this text, not just contain it.
      EXPECT_EQ(message.find("Level " + LEVEL + ": cannot open " + dir.file("level") + ": "), 0u) << message;
      EXPECT_NE(message.find(standIn.reason()), std::string::npos) << message;
    }
  }
}

} // namespace
} // namespace Velkor
