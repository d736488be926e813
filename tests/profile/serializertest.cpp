/*
 * Pins down the binary save format and checks that damaged files are refused. Records go through
 * SerializeBytes and back; older and broken files are made by cutting or patching the bytes of a
 * current one, so the sizes and offsets here depend on the exact layout and must change with it.
 * The same damaged bytes are then placed in slot one to check that Profile and ProfileApi report
 * them, leave the file alone and keep another slot usable.
 */
#include "core/exceptions.h"
#include "core/utf8.h"
#include "profile/profile.h"
#include "profile/serializer.h"
#include "profilefixture.h"
#include "support/asuser.h"
#include "support/logcapture.h"
#include "support/standin.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>

namespace Velkor {
namespace {

// Gives the fields values that differ from their defaults, so that one lost on the way is noticed.
// The version tests also count on details: exactly one seen quest, and a legacy charm at [0][1]
// with no matching flag in charmUnlocked.
ProfileData RichRecord() {
  ProfileData data;
  data.name = "Ann";
  data.checkpointArea = "town-1/a.level";
  data.accountSize = 800;
  data.goldInAccount = 120;
  data.equippedIndex = 3;
  data.unlockedSecondary = 0b1010;
  data.equipCycle = 0b1000;
  data.gold = 4711;
  data.enemiesKilled = 42;
  data.sword = 2;
  data.armor = 1;
  data.maxHitpoints = 10;
  data.specialUnlocked = true;
  data.spawnPosition = Vector2(0.5f, -0.25f);
  data.deathPosition = Vector2(-0.75f, 0.125f);
  data.numbers = {{"bottle-count-max", 2}, {"x.y", 1.5}};
  data.booleans = {{"has_red_key", true}, {"flag", false}};
  data.roomsVisited = {{"town-1/a.level", true}};
  data.roomsShown = {{"town-1/b.level", true}};
  data.levelStates = {{"town-1/a.level", 2}};
  data.objectives = {{"MAIN_QUEST_1", {0, 7}}, {"EMPTY", {}}};
  data.portals = {"Zuzavuva Zevaz", "p"};
  data.roomIcons = {{"town-1/a.level", "skull"}};
  data.mapPortals = {{"town-1/a.level", {"", "p1"}}};
  data.doors = {{"town-1/a.level", {"d1"}}, {"town-1/b.level", {"d2"}}};
  data.unlockedQuests = {"MAIN_QUEST_1", "EMPTY"};
  data.legacyCharms[0][1] = {"old", "charm"};
  data.charmUnlocked[1] = {true, false, false, false, true};
  data.equippedCharms[CharmType::Magic] = 4;
  data.questsSeen = {"MAIN_QUEST_1"};
  data.roomOfDeath = "town-1/b.level";
  return data;
}

// An older file is a prefix of the current layout with another version number.
std::string AsVersion(std::string bytes, int32_t version, std::size_t tail) {
  bytes.resize(bytes.size() - tail);
  // The version is the 4-byte number right after the four magic bytes.
  std::memcpy(&bytes[4], &version, 4);
  return bytes;
}

TEST(ProfileSerializer, DefaultRecordHasExactSizeAndRoundTrips) {
  const std::string bytes = SerializeBytes(ProfileData());
  ASSERT_EQ(545u, bytes.size());
  // Four magic bytes, then version 3 with its low byte first. The lengths are given because the
  // literals contain zero bytes, at which a plain C string would end.
  EXPECT_EQ(std::string("\x5E\x71\xA4\x2C\x03\x00\x00\x00", 8), bytes.substr(0, 8));
  // A text is stored as an 8-byte length, here 6, followed by its characters: 8 + 6 = 14 bytes.
  EXPECT_EQ(std::string("\x06\0\0\0\0\0\0\0NONAME", 14), bytes.substr(8, 14));

  const ProfileData read = DeserializeBytes(bytes, "default");
  EXPECT_EQ(ProfileData(), read);
  EXPECT_EQ(3, read.version);
  for (CharmType kind : {CharmType::Combat, CharmType::Magic, CharmType::Movement})
    EXPECT_EQ(-1, read.equippedCharms.at(kind));
}

TEST(ProfileSerializer, EveryFieldRoundTrips) {
  const ProfileData data = RichRecord();
  const ProfileData read = DeserializeBytes(SerializeBytes(data), "rich");
  EXPECT_EQ(data, read);
  EXPECT_NE(ProfileData(), read);
}

// A save kept in a synced folder through a link stays a link; the file there holds the save,
// written in place when the user may write it but not its folder (a shared folder), which the
// log says once, not at every autosave.
TEST(ProfileSerializer, ASaveThatIsALinkStaysOneAndItsFileHoldsTheSave) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "in a folder the user cannot write" : "in a folder of the user's");
    Tests::TempDir saves;
    Tests::TempDir synced;
    synced.write("slot1.bin", SerializeBytes(ProfileData()));
    const std::string slot = saves.file("profile1.bin");
    // The link is relative to its own folder, so this relies on both temporary folders having the
    // same parent.
    const std::string target = "../" + boost::filesystem::path(synced.path()).filename().string() + "/slot1.bin";
    boost::filesystem::create_symlink(target, slot);
    const auto shared = Tests::ShareThroughLink(saves.path(), synced.file("slot1.bin"), closed);
    const Tests::LogCapture log;
    const ProfileData record = RichRecord();
    {
      const Tests::AsUser user;
      if (!user.holds()) GTEST_SKIP() << "runs as root and cannot open files as another user";
      // Two saves, so that the count of log lines below can tell a single notice from one per
      // save.
      ASSERT_TRUE(Serialize(ProfileData(), Utf8::ToWide(slot)));
      ASSERT_TRUE(Serialize(record, Utf8::ToWide(slot)));
    }
    ASSERT_TRUE(boost::filesystem::is_symlink(slot));
    EXPECT_EQ(boost::filesystem::read_symlink(slot).string(), target);
    EXPECT_EQ(record, DeserializeBytes(synced.read("slot1.bin"), "synced"));
    // One entry in each folder: the link here, the save there, and no temporary file left behind.
    EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(saves.path()), {}), 1);
    EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(synced.path()), {}), 1);
    EXPECT_EQ(log.count("is written in place"), closed ? 1 : 0);
  }
}

TEST(ProfileSerializer, OlderVersionsLoadWithDefaults) {
  const ProfileData data = RichRecord();
  const std::string v3 = SerializeBytes(data);
  // Sizes of what each version added at the end. Version 3: a length of 8, the 14 characters of
  // the room and two 4-byte floats, 30 bytes. Version 2: three lists with an 8-byte count and five
  // 1-byte flags, 39 more. Version 1: a count of 8 and one text of 8 + 12, 28 more, which makes
  // 97.
  const std::size_t v3Tail = 8 + data.roomOfDeath.size() + 8;
  const std::size_t v2Tail = v3Tail + 3 * (8 + 5);
  const std::size_t v1Tail = v2Tail + 8 + (8 + std::strlen("MAIN_QUEST_1"));

  const ProfileData v2 = DeserializeBytes(AsVersion(v3, 2, v3Tail), "v2");
  EXPECT_EQ(2, v2.version);
  EXPECT_EQ(data.charmUnlocked, v2.charmUnlocked);
  EXPECT_EQ(data.questsSeen, v2.questsSeen);
  EXPECT_EQ("", v2.roomOfDeath);
  EXPECT_EQ(0.0f, v2.deathPosition.x);
  EXPECT_EQ(0.0f, v2.deathPosition.y);

  // Version 1 derives the first three flags of each kind from the legacy records.
  const ProfileData v1 = DeserializeBytes(AsVersion(v3, 1, v2Tail), "v1");
  EXPECT_EQ(1, v1.version);
  // Only legacy record [0][1] is filled, so just the second flag of the first kind comes out true.
  // The flags RichRecord set for [1] were in the part cut off.
  EXPECT_EQ((CharmFlags{false, true, false, false, false}), v1.charmUnlocked[0]);
  EXPECT_EQ(CharmFlags{}, v1.charmUnlocked[1]);
  EXPECT_EQ(data.questsSeen, v1.questsSeen);
  EXPECT_EQ(data.legacyCharms, v1.legacyCharms);

  const ProfileData v0 = DeserializeBytes(AsVersion(v3, 0, v1Tail), "v0");
  EXPECT_EQ(0, v0.version);
  EXPECT_TRUE(v0.questsSeen.empty());
  EXPECT_EQ((std::array<CharmFlags, 3>{}), v0.charmUnlocked);
  EXPECT_EQ(data.unlockedQuests, v0.unlockedQuests);
  EXPECT_EQ(data.equippedCharms, v0.equippedCharms);
  EXPECT_EQ(data.gold, v0.gold);
}

TEST(ProfileSerializer, RepeatedMapKeyKeepsItsFirstOccurrence) {
  ProfileData data;
  data.booleans = {{"aa", true}, {"bb", false}};
  std::string bytes = SerializeBytes(data);
  // The order of map entries in the file is not assumed: both keys are looked up and the value
  // byte behind the earlier one is noted. The keys are equally long, so renaming one moves
  // nothing.
  const std::size_t a = bytes.find("aa");
  const std::size_t b = bytes.find("bb");
  const bool firstValue = bytes[std::min(a, b) + 2] != 0;
  bytes.replace(b, 2, "aa");

  const ProfileData read = DeserializeBytes(bytes, "repeated");
  ASSERT_EQ(1u, read.booleans.size());
  EXPECT_EQ(firstValue, read.booleans.at("aa"));
}

// Offsets in the default record's file (see the size check above).
constexpr std::size_t NAME_COUNT = 8;
constexpr std::size_t NUMBERS_COUNT = 98;
constexpr std::size_t COMBAT_LEGACY_COUNT = 186;
// The three legacy lists take 8 + 5 * 16 = 88 bytes each and the count of equipped charms 8: 186 +
// 264 + 8 = 458.
constexpr std::size_t FIRST_EQUIPPED_KIND = 458;
// Three equipped entries, each a 4-byte kind and a 4-byte index, end at 482; the empty list of
// seen quests takes 8 more.
constexpr std::size_t COMBAT_FLAGS_COUNT = 490;

template <typename T>
std::string Patched(std::size_t offset, T value) {
  // T sets how many bytes are overwritten, so callers name it: a plain 6 would change only an
  // int's worth of an 8-byte count. The patch must lie within the file.
  std::string bytes = SerializeBytes(ProfileData());
  std::memcpy(&bytes[offset], &value, sizeof(T));
  return bytes;
}

struct DamagedFile {
  const char* what;
  std::string bytes;
};

std::vector<DamagedFile> DamagedFiles() {
  // The patched entries spoil one thing each. A length of 2^63 or a count of 2^40 has to be
  // refused, not allocated; counts of 6 exceed the five charms per kind, and index 5 is one past
  // the last.
  const std::string good = SerializeBytes(ProfileData());
  std::vector<DamagedFile> files{
      {"empty", ""},
      {"wrong magic", Patched<uint8_t>(0, 0x5F)},
      {"version 4", Patched<int32_t>(4, 4)},
      {"negative version", Patched<int32_t>(4, -1)},
      {"huge string length", Patched<uint64_t>(NAME_COUNT, uint64_t(1) << 63)},
      {"huge list count", Patched<uint64_t>(NUMBERS_COUNT, uint64_t(1) << 40)},
      {"six legacy charms", Patched<uint64_t>(COMBAT_LEGACY_COUNT, 6)},
      {"six charm flags", Patched<uint64_t>(COMBAT_FLAGS_COUNT, 6)},
      {"unknown charm kind", Patched<int32_t>(FIRST_EQUIPPED_KIND, 7)},
      {"charm index 5", Patched<int32_t>(FIRST_EQUIPPED_KIND + 4, 5)},
  };
  // The first cuts fall inside the magic, inside the version, right after the header and inside
  // the name; 544 is one byte short of the whole.
  for (std::size_t cut : {3, 7, 8, 20, 100, 300, 481, 544})
    files.push_back({"truncated", good.substr(0, cut)});
  return files;
}

TEST(ProfileSerializer, DamagedBytesAreRefused) {
  for (const DamagedFile& file : DamagedFiles()) {
    // The inner parentheses build a std::string first, as two C strings cannot be added.
    SCOPED_TRACE(file.what + (" (" + std::to_string(file.bytes.size()) + " bytes)"));
    EXPECT_THROW(DeserializeBytes(file.bytes, "damaged"), ProfileException);
  }
}

using DamagedSlot = Tests::ProfileTest;

TEST_F(DamagedSlot, IsRefusedNamingTheSlotAndLeftUntouched) {
  for (const DamagedFile& file : DamagedFiles()) {
    SCOPED_TRACE(file.what + (" (" + std::to_string(file.bytes.size()) + " bytes)"));
    dir.write("profile1.bin", file.bytes);

    // A try block in place of EXPECT_THROW, since the message has to name the slot.
    try {
      Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
      ADD_FAILURE() << "a damaged file was loaded";
    } catch (const ProfileException& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find("profile1.bin")) << e.what();
    }
    // Creating a profile in a slot that has a file reads that file, so a damaged one is refused
    // and not overwritten.
    EXPECT_THROW(ProfileApi::CreateProfile(ProfileNumber::One, "Bob"), ProfileException);
    // The caller owns the result; delete frees it in case no exception comes.
    EXPECT_THROW(delete ProfileApi::LoadProfileInfo(ProfileNumber::One), ProfileException);
    EXPECT_EQ(file.bytes, slotBytes(0));

    // Another slot stays playable.
    Profile other(ProfileNumber::Two, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    other.increaseGold(3);
    other.flush();
    EXPECT_FALSE(other.dirty());
  }
}

// A slot that is no save file at all is refused at once, the same way, before a byte is read.
TEST_F(DamagedSlot, APipeADeviceOrAnOversizedFileIsRefusedAtOnceAndCanBeDeleted) {
  for (const auto kind : {Tests::StandIn::Pipe, Tests::StandIn::Device, Tests::StandIn::Oversized}) {
    const std::string slot = dir.file("profile1.bin");
    const Tests::StandIn standIn(kind, slot, MAX_SAVE_BYTES);
    SCOPED_TRACE(standIn.what());
    try {
      Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
      ADD_FAILURE() << "loaded";
    } catch (const ProfileException& e) {
      const std::string message = e.what();
      // The message has to give the full path in quotes and the reason that fits the kind of file.
      EXPECT_NE(std::string::npos, message.find("'" + slot + "'")) << message;
      EXPECT_NE(std::string::npos, message.find(standIn.reason())) << message;
    }
    EXPECT_THROW(ProfileApi::CreateProfile(ProfileNumber::One, "Bob"), ProfileException);
    EXPECT_THROW(delete ProfileApi::LoadProfileInfo(ProfileNumber::One), ProfileException);
    // symlink_status looks at the entry itself; status would follow the device's link and report
    // its target.
    EXPECT_EQ(boost::filesystem::symlink_status(slot).type(),
              kind == Tests::StandIn::Pipe     ? boost::filesystem::fifo_file
              : kind == Tests::StandIn::Device ? boost::filesystem::symlink_file
                                               : boost::filesystem::regular_file)
        << "left as it was";

    Profile other(ProfileNumber::Two, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    other.increaseGold(3);
    other.flush();
    EXPECT_FALSE(other.dirty());

    // Deleting also frees the name for the next kind. symlink_status is used again so that a
    // leftover link without a target would count as existing too.
    ProfileApi::DeleteProfile(ProfileNumber::One);
    EXPECT_FALSE(boost::filesystem::exists(boost::filesystem::symlink_status(slot)));
  }
}

TEST_F(DamagedSlot, CanStillBeDeleted) {
  // Deleting must not depend on the file being readable as a save.
  dir.write("profile1.bin", "garbage");
  ProfileApi::DeleteProfile(ProfileNumber::One);
  EXPECT_FALSE(ProfileApi::ProfileExists(ProfileNumber::One));
}

} // namespace
} // namespace Velkor
