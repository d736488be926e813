/*
 * Checks Profile and ProfileApi through real save files in a temporary folder. A test changes a
 * profile, then looks at the dirty flag, at the slot read back from disk and at published events,
 * to tell a change that is saved at once from one that waits for flush() or for the autosave in
 * tick(). Opening a slot leaves the profile dirty, so tests that need a clean start first call
 * flush() or a setter that saves.
 */
#include "core/eventaggregator.h"
#include "core/exceptions.h"
#include "core/utf8.h"
#include "profile/profile.h"
#include "profile/profileevents.h"
#include "profile/serializer.h"
#include "profilefixture.h"
#include "support/fulldisk.h"
#include "support/logcapture.h"
#include "support/recorder.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace Velkor {
namespace {

using Tests::FullDisk;
using Tests::ProfileTest;
using Tests::Recorder;

// With saveIfNew false a new slot gets no file on opening; the profile then exists in memory only.
std::unique_ptr<Profile> OpenSlot(ProfileNumber::Profile slot, bool saveIfNew = true) {
  return std::make_unique<Profile>(slot, ProfileConst::QUEST_FILE, Map::MAP_FILE, saveIfNew);
}

// Reads the file and not the profile in memory, so expectations on the result are about what was
// really written. Slots count from zero.
ProfileData ReadSlot(int slot) {
  return Deserialize(ProfileApi::PathToProfile(static_cast<ProfileNumber::Profile>(slot)));
}

TEST_F(ProfileTest, NewSlotIsWrittenWithTheNewProfileSettings) {
  for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(ProfileApi::ProfileExists(ProfileNumber::Profile(slot)));

  const auto profile = OpenSlot(ProfileNumber::One);
  ASSERT_TRUE(slotExists(0));
  const ProfileData saved = ReadSlot(0);
  EXPECT_EQ("NONAME", saved.name);
  EXPECT_EQ(1.0, saved.numbers.at(MAX_BOTTLES));
  EXPECT_EQ(1.0, saved.numbers.at(FILLED_BOTTLES));
  EXPECT_EQ(0.0, saved.numbers.at(BOTTLE_LEVEL));
  EXPECT_EQ(5.0, saved.numbers.at(HEALTH_MAX_COOLDOWN));
  // The cooldown flag is set after the first save and only marks the profile dirty.
  EXPECT_TRUE(profile->dirty());
  // hasBoolean asks whether the flag has an entry, not whether it is true; the entry here holds
  // false.
  EXPECT_TRUE(profile->hasBoolean(HEALTH_COOLDOWN));

  // The temporary profile is destroyed at the end of this statement, so the check below covers its
  // destruction as well: neither step writes the file.
  OpenSlot(ProfileNumber::Two, false);
  EXPECT_FALSE(slotExists(1));
}

TEST_F(ProfileTest, CreateProfileNamesANewSlotAndRenamesAUsedOne) {
  ProfileApi::CreateProfile(ProfileNumber::Two, "Ann");
  ASSERT_TRUE(slotExists(1));
  ProfileData saved = ReadSlot(1);
  EXPECT_EQ("Ann", saved.name);
  EXPECT_EQ(4u, saved.numbers.size());
  // Opening sets this flag after the first save, so finding it in the file shows that the record
  // was saved again once it had its name.
  EXPECT_FALSE(saved.booleans.at(HEALTH_COOLDOWN));

  {
    const auto profile = OpenSlot(ProfileNumber::Two);
    profile->addHeart();
  }
  // The slot is in use now, so only the name changes: the heart added above, 6 + 2 = 8 hitpoints,
  // survives.
  ProfileApi::CreateProfile(ProfileNumber::Two, "Bea");
  saved = ReadSlot(1);
  EXPECT_EQ("Bea", saved.name);
  EXPECT_EQ(8, saved.maxHitpoints);
}

TEST_F(ProfileTest, AutosaveWritesAfterEightSecondsWithoutChanges) {
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->flush();
  profile->increaseGold(5);
  ASSERT_TRUE(profile->dirty());

  // 7.9 s is just short of the eight seconds; 0.2 s more makes 8.1 and triggers the write.
  profile->tick(7.9);
  EXPECT_EQ(0u, ReadSlot(0).gold);
  profile->tick(0.2);
  EXPECT_EQ(5u, ReadSlot(0).gold);
  EXPECT_FALSE(profile->dirty());

  // A change every 5 s keeps postponing the write.
  for (int i = 0; i < 4; ++i) {
    profile->tick(5.0);
    profile->increaseGold(1);
  }
  // 20 s have passed, but no stretch without a change was longer than 5 s, so the file still has
  // the old 5. After a full 8 s it gets 5 + 4 = 9.
  EXPECT_EQ(5u, ReadSlot(0).gold);
  profile->tick(8.0);
  EXPECT_EQ(9u, ReadSlot(0).gold);
}

TEST_F(ProfileTest, CleanProfileIsNotWrittenByTheAutosave) {
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->flush();
  // With the file removed, a write by the autosave would show as a new file.
  boost::filesystem::remove(dir.file("profile1.bin"));
  profile->tick(8.0);
  EXPECT_FALSE(slotExists(0));
}

TEST_F(ProfileTest, EmptyNameIsNeverSaved) {
  const auto profile = OpenSlot(ProfileNumber::One, false);
  // Clears the name directly in the record. The three calls that follow stand for three ways to
  // save: flush, autosave and a setter that saves at once.
  profile->data().name.clear();
  profile->flush();
  profile->tick(8.0);
  profile->addHeart();
  EXPECT_FALSE(slotExists(0));
  EXPECT_TRUE(profile->dirty());
}

TEST_F(ProfileTest, FailedWriteKeepsTheProfileDirtyAndIsRetried) {
  const std::string folder = dir.file("not-yet");
  // The folder does not exist yet, so the save on opening fails; the constructor still has to
  // return a usable profile.
  ProfileApi::UsePath(Utf8::ToWide(folder));
  const auto profile = OpenSlot(ProfileNumber::One);
  EXPECT_TRUE(profile->dirty());

  boost::filesystem::create_directories(folder);
  // Eight quiet seconds bring a new attempt, and the folder is there by now. The file is the
  // stronger evidence of the first failure's end, as opening a slot marks the profile dirty even
  // when its save succeeds.
  profile->tick(8.0);
  EXPECT_FALSE(profile->dirty());
  EXPECT_TRUE(boost::filesystem::exists(folder + "/profile1.bin"));
}

TEST_F(ProfileTest, ASaveAtOnceThatFailsIsRetriedByTheAutosave) {
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->flush();
  ASSERT_FALSE(profile->dirty());
  const std::string before = slotBytes(0);
  {
    // Writes fail only while this object lives. addHeart saves at once, so its attempt falls
    // inside the block and the autosave's retry after it.
    const FullDisk full;
    profile->addHeart();
  }
  EXPECT_EQ(before, slotBytes(0));
  EXPECT_TRUE(profile->dirty());
  profile->tick(8.0);
  EXPECT_FALSE(profile->dirty());
  EXPECT_EQ(8, ReadSlot(0).maxHitpoints);
}

// A file the reader would refuse is never written: the save it would replace stays loadable,
// the profile keeps its record and saves again once that fits.
TEST_F(ProfileTest, ARecordLargerThanASaveMayBeIsNotWrittenAndTheOldSaveStays) {
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->increaseGold(7);
  profile->flush();
  const std::string before = slotBytes(0);
  const Tests::LogCapture log;
  // Two keys of half the limit each: the file would pass it by the rest of the record.
  const std::string half(MAX_SAVE_BYTES / 2, 'k');
  // The first key is only recorded; the last argument of the second call asks for a save at once,
  // which is refused for its size.
  profile->setNumber(half + "1", 1, false);
  profile->setNumber(half + "2", 2, true);
  EXPECT_TRUE(profile->dirty());
  profile->tick(8.0);
  EXPECT_TRUE(profile->dirty());
  EXPECT_EQ(before, slotBytes(0));
  EXPECT_EQ(7u, ReadSlot(0).gold);
  // One warning comes from setNumber and one from the autosave: a refused save is reported at each
  // attempt.
  EXPECT_EQ(2, log.count("[warn] Failed to write save: '" + dir.file("profile1.bin") + "' would be "));

  // Without one of the keys the record fits again. Gold goes from 7 to 8 so that the new save can
  // be told from the old.
  profile->data().numbers.erase(half + "1");
  profile->increaseGold(1);
  profile->flush();
  EXPECT_FALSE(profile->dirty());
  EXPECT_EQ(8u, ReadSlot(0).gold);
}

// A user who closed the save to others keeps it closed.
TEST_F(ProfileTest, ASaveKeepsItsFileMode) {
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->flush();
  const std::string path = dir.file("profile1.bin");
  boost::filesystem::permissions(path, boost::filesystem::owner_read | boost::filesystem::owner_write);
  profile->addHeart();
  EXPECT_EQ(8, ReadSlot(0).maxHitpoints);
  // A save that replaced the file by one with default permissions would usually add rights for
  // group or others and fail here.
  EXPECT_EQ(boost::filesystem::status(path).permissions(),
            boost::filesystem::owner_read | boost::filesystem::owner_write);
}

TEST_F(ProfileTest, ReloadGivesAnEqualRecord) {
  EventAggregator hub;
  ProfileData before;
  {
    const auto profile = OpenSlot(ProfileNumber::Three);
    profile->increaseGold(300);
    profile->depositGold(100);
    profile->unlockSecondary(0);
    profile->setEquipCycleFor(0, true);
    profile->unlockCharm(CharmType::Movement, 4);
    profile->equipCharm(CharmType::Movement, 4);
    profile->sword(1, &hub);
    profile->setNumber("x.y", 2.5, false);
    profile->checkpointAreaGrid("town-1/a.level", 3, 4);
    profile->setRoomOfDeath("town-1/b.level", 0.5f, 0.25f);
    profile->visitMapRoom("town-1/a.level", "p1");
    profile->registerIcon("town-1/a.level", "skull");
    profile->unlockPortal("north");
    profile->openDoor("town-1/a.level", "d1", "town-1/b.level", "d2");
    profile->completeObjective("MAIN_QUEST_1", 1, &hub);
    profile->markQuestInLog("NO_OBJECTIVES");
    profile->flush();
    // The copy outlives the profile, which ends with this block before the slot is opened again.
    before = profile->data();
  }
  const auto reloaded = OpenSlot(ProfileNumber::Three);
  EXPECT_EQ(before, reloaded->data());
  EXPECT_EQ(3, reloaded->data().version);
  // Opening resets the cooldown flag, which marks the profile dirty. The flag was false before
  // too, so the records still compare equal.
  EXPECT_TRUE(reloaded->dirty());
}

TEST_F(ProfileTest, ExistingSlotKeepsItsNumbersAndResetsTheCooldown) {
  {
    const auto profile = OpenSlot(ProfileNumber::One);
    profile->setNumber(MAX_BOTTLES, 3, false);
    // The last argument saves at once, and that save carries the number set just before as well.
    profile->setBoolean(HEALTH_COOLDOWN, true, true);
  }
  const auto profile = OpenSlot(ProfileNumber::One);
  // 3 and not the starting value 1: the new-profile numbers are not applied to a slot that has a
  // file. The cooldown flag was saved as true and comes back false.
  EXPECT_EQ(3.0, profile->getNumber(MAX_BOTTLES));
  EXPECT_FALSE(profile->getBoolean(HEALTH_COOLDOWN));
  EXPECT_TRUE(profile->dirty());
}

TEST_F(ProfileTest, ClearSavesTheDefaultsWithoutNewProfileNumbers) {
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->addHeart();
  profile->clear();
  // Even the four starting numbers are gone: clear() leaves a plain default record, not the state
  // of a newly opened slot.
  EXPECT_EQ(ProfileData(), ReadSlot(0));
}

TEST_F(ProfileTest, MoneyAndBank) {
  const auto profile = OpenSlot(ProfileNumber::One);
  // 999995 + 10 would be 1000005; gold stops at 999999.
  profile->increaseGold(999995);
  profile->increaseGold(10);
  EXPECT_EQ(999999u, profile->gold());

  // Leaves 20, and taking 50 from that gives 0 instead of wrapping below zero.
  profile->reduceGold(999979);
  profile->reduceGold(50);
  EXPECT_EQ(0u, profile->gold());
  EXPECT_EQ(0u, ReadSlot(0).gold);

  // A deposit is limited by the gold carried and by the room in the account, which holds 500 at
  // first. The first moves 450; the second finds room for 50 and leaves 250 of the 300.
  profile->increaseGold(450);
  profile->depositGold(1000);
  profile->increaseGold(300);
  profile->depositGold(1000);
  EXPECT_EQ(500u, profile->goldInAccount());
  EXPECT_EQ(250u, profile->gold());

  // 450 leaves 50 in the account, and the request for 1000 pays out just those: 250 + 450 + 50 =
  // 750.
  profile->withdrawGold(450);
  profile->withdrawGold(1000);
  EXPECT_EQ(0u, profile->goldInAccount());
  EXPECT_EQ(750u, profile->gold());
  profile->upgradeBankAccountBy(100);
  EXPECT_EQ(600u, profile->accountSize());
}

TEST_F(ProfileTest, OutOfRangeArgumentsAreRefused) {
  EventAggregator hub;
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->increaseGold(20);
  profile->flush();
  const std::string saved = slotBytes(0);

  // Negative amounts turn into huge unsigned ones. With 32 bits, -5 is 4294967291, and adding it
  // to 20 would wrap to 15, so the amount has to be checked before the sum is made.
  profile->increaseGold(static_cast<unsigned>(-5));
  profile->reduceGold(static_cast<unsigned>(-5));
  profile->depositGold(static_cast<unsigned>(-1));
  profile->withdrawGold(static_cast<unsigned>(-1));
  profile->upgradeBankAccountBy(static_cast<unsigned>(-100));
  // Each kind has five charms, numbered 0 to 4.
  profile->unlockCharm(CharmType::Combat, 7);
  profile->unlockCharm(CharmType::Combat, -1);
  profile->equipCharm(CharmType::Combat, 5);
  // Item n uses bit n + 1 of a 32-bit field, so 30 is the last that fits.
  profile->unlockSecondary(31);
  profile->unlockSecondary(-1);
  profile->setEquipCycleFor(40, true);
  profile->toggleEquipCycleFor(-3);
  profile->showMapRooms("town-1", 2, true);
  profile->showMapRooms("town-1", -1, true);

  // The record was flushed first, so an accepted call would show up as a dirty profile or as
  // changed file bytes.
  EXPECT_FALSE(profile->dirty());
  EXPECT_EQ(saved, slotBytes(0));
  EXPECT_EQ(20u, profile->gold());
  EXPECT_EQ(500u, profile->accountSize());
  EXPECT_FALSE(profile->charmUnlocked(CharmType::Combat, 7));
  EXPECT_FALSE(profile->secondaryUnlocked(31));
  EXPECT_EQ(0u, profile->data().unlockedSecondary);
  EXPECT_FALSE(profile->roomVisible("town-1/a.level"));
}

TEST_F(ProfileTest, ItemsAndEquipCycle) {
  const auto profile = OpenSlot(ProfileNumber::One);
  // Item 30 lands in bit 31, hence 0x80000000; further down item 2 lands in bit 3, hence 0b1000.
  // Unlocking an item does not put it in the equip cycle.
  profile->unlockSecondary(30);
  EXPECT_TRUE(profile->secondaryUnlocked(30));
  EXPECT_EQ(0x80000000u, profile->data().unlockedSecondary);
  EXPECT_FALSE(profile->hasEquippedSecondaryItem());
  profile->toggleEquipCycleFor(2);
  EXPECT_TRUE(profile->inEquipCycle(2));
  EXPECT_EQ(0b1000u, profile->data().equipCycle);
  profile->toggleEquipCycleFor(2);
  EXPECT_FALSE(profile->hasEquippedSecondaryItem());

  // A maximum alone fills nothing: FLINT_AMMO gets its entry once item 0 is unlocked.
  profile->setNumber(FLINT_MAX_AMMO, 9, false);
  profile->fillAmmo();
  EXPECT_FALSE(profile->hasNumber(FLINT_AMMO));
  profile->unlockSecondary(0);
  profile->fillAmmo();
  EXPECT_EQ(9.0, profile->getNumber(FLINT_AMMO));
  EXPECT_EQ(0.0, profile->getNumber(MAGNUS_AMMO));
  EXPECT_TRUE(profile->hasNumber(MAGNUS_AMMO));
}

TEST_F(ProfileTest, Charms) {
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->flush();
  for (CharmType kind : {CharmType::Combat, CharmType::Magic, CharmType::Movement})
    EXPECT_EQ(-1, profile->equippedCharm(kind));

  // Charm 1 is still locked, so equipping it changes nothing and leaves the profile clean.
  profile->equipCharm(CharmType::Combat, 1);
  EXPECT_FALSE(profile->dirty());
  EXPECT_EQ(-1, profile->equippedCharm(CharmType::Combat));

  profile->unlockCharm(CharmType::Combat, 1);
  profile->equipCharm(CharmType::Combat, 1);
  EXPECT_TRUE(profile->dirty());
  EXPECT_EQ(1, profile->equippedCharm(CharmType::Combat));
  EXPECT_EQ((std::vector<bool>{false, true, false, false, false}), profile->charms(CharmType::Combat));
  // Kinds other than combat and movement select the magic charms.
  profile->unlockCharm(static_cast<CharmType>(9), 2);
  EXPECT_TRUE(profile->charmUnlocked(CharmType::Magic, 2));
  profile->unequipCharm(CharmType::Combat);
  EXPECT_EQ(-1, profile->equippedCharm(CharmType::Combat));
}

TEST_F(ProfileTest, CharmKindsOutsideTheTableAreNotEquipped) {
  const auto profile = OpenSlot(ProfileNumber::One);
  // Unlocking saves at once, which clears the dirty flag left by opening. It also unlocks the
  // charm that kind 9 falls back to in unlockCharm, so only the kind itself can be the reason for
  // the refusal below.
  profile->unlockCharm(CharmType::Magic, 2);
  ASSERT_FALSE(profile->dirty());
  const auto unknown = static_cast<CharmType>(9);
  profile->equipCharm(unknown, 2);
  profile->unequipCharm(unknown);
  EXPECT_FALSE(profile->dirty());
  EXPECT_EQ(0u, profile->data().equippedCharms.count(unknown));
  // The reader refuses a file with a charm kind it does not know, so an entry for kind 9 would
  // make the slot unloadable. Setting the name saves at once, and reading it back shows that the
  // file loads.
  profile->name("still loadable");
  EXPECT_EQ("still loadable", ReadSlot(0).name);
}

TEST_F(ProfileTest, SwordAndArmourClampPublishAndSave) {
  EventAggregator hub;
  Recorder<Event::ArmorChanged> armor(&hub);
  Recorder<Event::SwordChanged> sword(&hub);
  const auto profile = OpenSlot(ProfileNumber::One);

  // 7 is clamped to 3 and -1 to 0. The event carries the clamped value, and with a null hub the
  // change is made without publishing.
  profile->armor(7, &hub);
  profile->sword(-1, nullptr);
  ASSERT_EQ(1u, armor.received.size());
  EXPECT_EQ(3, armor.received[0].armor);
  EXPECT_TRUE(sword.received.empty());
  EXPECT_EQ(3, ReadSlot(0).armor);

  profile->armor(2, &hub);
  EXPECT_EQ("shield_2", profile->shieldTrack());
  EXPECT_EQ("armor_2", profile->armorTrack());
  EXPECT_EQ("sword_0", profile->swordTrack());
}

TEST_F(ProfileTest, FlagsNumbersAndKeys) {
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->setBoolean("has_red_key", true, false);
  profile->setBoolean("has_blue_key", false, false);
  profile->setBoolean("has_map", true, false);
  profile->setBoolean("has__key", true, false);
  // keys() goes by names of the form has_..._key and by presence, not value, so the false blue
  // flag is listed and has_map is not. has__key has nothing in the middle and gives the empty
  // string. The list is expected in sorted order.
  EXPECT_EQ((std::vector<std::string>{"", "blue", "red"}), profile->keys());
  EXPECT_TRUE(profile->hasBoolean("has_blue_key"));
  EXPECT_FALSE(profile->getBoolean("has_blue_key"));

  profile->flush();
  profile->resetKeys();
  EXPECT_FALSE(profile->dirty());
  // resetKeys clears numbers along with flags: MAX_BOTTLES, present since opening, is gone.
  EXPECT_FALSE(profile->hasNumber(MAX_BOTTLES));
  EXPECT_TRUE(profile->keys().empty());
}

TEST_F(ProfileTest, CheckpointInGridCells) {
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->checkpointAreaGrid("town-1/a.level", 2, 3);
  // The stored position is a fraction, here 2 / 10 = 0.2 and 3 / 9 = 0.333; the grid getter turns
  // it back into cells.
  EXPECT_FLOAT_EQ(0.2f, profile->spawnPosition().x);
  EXPECT_FLOAT_EQ(0.33333335f, profile->spawnPosition().y);
  EXPECT_FLOAT_EQ(2.0f, profile->spawnPositionGrid().x);
  EXPECT_FLOAT_EQ(3.0f, profile->spawnPositionGrid().y);
  EXPECT_EQ("town-1/a.level", ReadSlot(0).checkpointArea);
}

TEST_F(ProfileTest, VisitsPortalsAndDoors) {
  const auto profile = OpenSlot(ProfileNumber::One);
  profile->flush();
  profile->visitMapRoom("town-1/a.level", "p1");
  EXPECT_TRUE(profile->dirty());
  profile->flush();
  // The same room and portal again change nothing, so the profile stays clean; a new portal in a
  // known room does count as a change.
  profile->visitMapRoom("town-1/a.level", "p1");
  EXPECT_FALSE(profile->dirty());
  profile->visitMapRoom("town-1/a.level", "p2");
  EXPECT_TRUE(profile->dirty());
  EXPECT_TRUE(profile->mapPortalUsed("town-1/a.level", "p2"));

  profile->showMapRoom("town-1/b.level");
  EXPECT_TRUE(profile->roomVisible("town-1/a.level"));
  EXPECT_TRUE(profile->roomVisible("town-1/b.level"));
  EXPECT_FALSE(profile->roomVisited("town-1/b.level"));

  profile->unlockPortal("north");
  // One unlock gives a count of 2, and unlocking "Zuzavuva Zevaz" does not raise it: that portal
  // counts as unlocked from the start.
  EXPECT_EQ(2u, profile->unlockedPortals());
  profile->unlockPortal("Zuzavuva Zevaz");
  EXPECT_EQ(2u, profile->unlockedPortals());

  profile->openDoor("r1", "d1", "r2", "d2");
  EXPECT_TRUE(profile->doorOpened("r1", "d1"));
  EXPECT_TRUE(profile->doorOpened("r2", "d2"));
  // Doors are kept by room. One call opens d1 in r1 and d2 in r2, but not d2 in r1.
  EXPECT_FALSE(profile->doorOpened("r1", "d2"));
  EXPECT_FALSE(profile->doorOpened("r3", "d1"));

  std::string icon;
  EXPECT_FALSE(profile->roomIcon("r1", &icon));
  profile->registerIcon("r1", "skull");
  EXPECT_TRUE(profile->roomIcon("r1", &icon));
  EXPECT_EQ("skull", icon);
  profile->deregisterIcon("r1");
  EXPECT_FALSE(profile->roomIcon("r1", nullptr));
}

TEST_F(ProfileTest, ShowMapRoomsAndDiscoveryPercentage) {
  const auto profile = OpenSlot(ProfileNumber::One);
  // Shows the rooms of one area in one world; the last argument saves at once, which the count
  // read from disk confirms.
  profile->showMapRooms("town-1", 0, true);
  for (const char* room : {"town-1/town-1-square.level", "town-1/a.level", "town-1/b.level", "town-1/ending.level"})
    EXPECT_TRUE(profile->roomVisible(room)) << room;
  EXPECT_FALSE(profile->roomVisible("dark-mine/m1.level"));
  EXPECT_EQ(4u, ReadSlot(0).roomsShown.size());

  for (const char* room : {"town-1/town-1-square.level", "town-1/a.level", "town-1/b.level",
                           "town-1/ending.level", "dark-mine/m1.level", "ardur/a1.level", "nowhere/x.level"})
    profile->visitMapRoom(room, "");
  // The totals do not come from the test map: its single dark-mine room counts for 1/34 and its
  // single ardur room for 1/11. the-void is listed with 0 though nothing there was visited, while
  // the room in nowhere adds to roomsVisited() but gets no entry.
  const auto percentage = profile->mapPercentage();
  EXPECT_FLOAT_EQ(0.75f, percentage.at("town-1"));
  EXPECT_FLOAT_EQ(1.0f / 34.0f, percentage.at("dark-mine"));
  EXPECT_FLOAT_EQ(0.0f, percentage.at("the-void"));
  EXPECT_FLOAT_EQ(1.0f / 11.0f, percentage.at("ardur"));
  EXPECT_EQ(0u, percentage.count("nowhere"));
  EXPECT_EQ(7u, profile->roomsVisited());
}

TEST_F(ProfileTest, LevelStates) {
  EventAggregator hub;
  Recorder<Event::LevelStateChanged> changes(&hub);
  const auto profile = OpenSlot(ProfileNumber::One);
  EXPECT_EQ(0, profile->getLevelState("town-1/a.level"));
  profile->setLevelState("town-1/a.level", 2, nullptr);
  profile->setLevelState("town-1/b.level", 1, &hub);
  // No flush was needed, as setting a state saves the record. Only the second call had a hub, so
  // there is one event.
  EXPECT_EQ(2, ReadSlot(0).levelStates.at("town-1/a.level"));
  ASSERT_EQ(1u, changes.received.size());
  EXPECT_EQ("town-1/b.level", changes.received[0].level);
  EXPECT_EQ(1, changes.received[0].state);
}

// The C locale cannot convert "spära"; slot paths must not depend on it.
TEST_F(ProfileTest, SlotsWorkInAFolderWithANonAsciiNameWhateverTheLocale) {
  // imbue returns the locale it replaces. Putting that back in the destructor keeps the change
  // from reaching later tests in the same process, even if this one throws.
  struct ClassicPathLocale {
    ClassicPathLocale() : previous(boost::filesystem::path::imbue(std::locale::classic())) {}
    ~ClassicPathLocale() { boost::filesystem::path::imbue(previous); }
    std::locale previous;
  };
  // The two escaped bytes are the UTF-8 form of ä. The hex escape ends before r because r is not a
  // hex digit.
  const std::string folder = dir.file("sp\xc3\xa4ra");
  boost::filesystem::create_directories(folder);
  ProfileApi::UsePath(Utf8::ToWide(folder));
  {
    const ClassicPathLocale classic;
    ProfileApi::CreateProfile(ProfileNumber::Two, "Ann");
    EXPECT_TRUE(ProfileApi::ProfileExists(ProfileNumber::Two));
    EXPECT_EQ("Ann", OpenSlot(ProfileNumber::Two)->name());
    ProfileApi::DeleteProfile(ProfileNumber::Two);
    EXPECT_FALSE(ProfileApi::ProfileExists(ProfileNumber::Two));
  }
  EXPECT_FALSE(boost::filesystem::exists(folder + "/profile2.bin"));
}

TEST_F(ProfileTest, SlotFunctions) {
  // None is out of range just like -1, whereas deleting a valid slot that has no file is no error.
  EXPECT_THROW(ProfileApi::PathToProfile(ProfileNumber::None), std::out_of_range);
  EXPECT_THROW(ProfileApi::PathToProfile(static_cast<ProfileNumber::Profile>(-1)), std::out_of_range);
  EXPECT_NO_THROW(ProfileApi::DeleteProfile(ProfileNumber::Four));

  ProfileApi::CreateProfile(ProfileNumber::Four, "Ann");
  {
    const auto profile = OpenSlot(ProfileNumber::Four);
    profile->checkpointArea("town-1/ending.level", 0, 0);
    profile->increaseGold(12);
    profile->flush();
  }
  const std::string saved = slotBytes(3);
  // The caller owns the returned object, hence the unique_ptr. Loading the info must not write,
  // which the byte comparison below checks.
  const std::unique_ptr<ProfileInfo> info(ProfileApi::LoadProfileInfo(ProfileNumber::Four));
  EXPECT_EQ("Ann", info->name);
  EXPECT_EQ(12u, info->gold);
  EXPECT_EQ(6, info->maxHitpoints);
  EXPECT_EQ("town-1", info->area.areaKey);
  EXPECT_TRUE(info->area.transitionRoom);
  EXPECT_EQ(saved, slotBytes(3));

  ProfileApi::DeleteProfile(ProfileNumber::Four);
  EXPECT_FALSE(ProfileApi::ProfileExists(ProfileNumber::Four));

  // Without the area configuration the info cannot be built. TearDown clears it once more, so
  // clearing twice has to work.
  ProfileApi::ClearConfiguration();
  EXPECT_THROW(ProfileApi::LoadProfileInfo(ProfileNumber::Four), AreaConfigurationException);
}

} // namespace
} // namespace Velkor
