// The story checkpoints: the whole chain rebuilds a save from a cleared one.
#include "devtools/consolefixture.h"

#include "core/events.h"
#include "profile/profileapi.h"
#include "support/fakes.h"

namespace Velkor::Tests {
namespace {

using Lines = std::vector<std::string>;

TEST_F(ConsoleTest, TheLastCheckpointGivesTheFiguresOfTheWholeStory) {
  Recorder<Event::DebugLoadLevel> loads(&events);
  play();
  // Leftovers for the chain to wipe; the name and the 500 gold would show in the checks below if
  // they survived.
  profile->name("AB");
  profile->increaseGold(500);
  profile->setBoolean("2b333975-5853-49e4-931a-a676c7d839be", true, true);  // a bottle taken before
  // Read from a fresh profile on another slot, so the heart check below adds to the game's own
  // starting figure rather than to a fixed number.
  const int newHearts = Profile(ProfileNumber::Four, ProfileConst::QUEST_FILE, Map::MAP_FILE, false).getMaxHitpoints();

  const Lines answer = run("progress ardur3");
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(answer.back(), "Loaded 'ardur/bosspath-01.level'");

  const Profile& p = *profile;
  EXPECT_EQ(p.name(), "NONAME") << "the chain starts from a cleared profile";
  EXPECT_EQ(p.gold(), 0u);
  EXPECT_EQ(p.getNumber(MAX_BOTTLES), 6.0);
  EXPECT_EQ(p.getNumber(FILLED_BOTTLES), 6.0);
  EXPECT_EQ(p.getNumber(BOTTLE_LEVEL), 3.0);
  EXPECT_EQ(p.getNumber(MAGNUS_MAX_AMMO), 25.0);
  EXPECT_EQ(p.getNumber(MAGNUS_AMMO), 25.0);
  EXPECT_EQ(p.getNumber(FLINT_MAX_AMMO), 9.0);
  EXPECT_EQ(p.getNumber(FLINT_AMMO), 9.0);
  EXPECT_EQ(p.getMaxHitpoints(), newHearts + 7 * 2) << "seven hearts";
  EXPECT_EQ(p.sword(), 2);
  EXPECT_EQ(p.armor(), 3);
  EXPECT_EQ(p.getNumber("ouro_level"), 1.0);
  // A UUID written out has 36 characters and this key has 35. The size check guards against
  // someone completing it, since the lookup needs the key exactly as the checkpoint stores it.
  const std::string odd = "852b4bd3-a245-45a0-9b27-8861b427783";
  EXPECT_EQ(odd.size(), 35u);
  EXPECT_TRUE(p.getBoolean(odd));
  EXPECT_EQ(p.getNumber("a6d14687-1cde-474a-8389-0e4a8792161f"), 4.0);
  for (int objective = 0; objective < 4; ++objective) EXPECT_TRUE(p.objectiveStatus("MAIN_QUEST_4", objective));
  EXPECT_TRUE(p.questUnlocked("MAIN_QUEST_6"));
  EXPECT_TRUE(p.secondaryUnlocked(0) && p.secondaryUnlocked(1) && p.secondaryUnlocked(2) && p.secondaryUnlocked(4));
  EXPECT_TRUE(p.specialUnlocked());
  EXPECT_EQ(p.equippedCharm(CharmType::Magic), 2);
  EXPECT_TRUE(p.portalUnlocked("Inner sanctum"));
  EXPECT_TRUE(p.roomVisited("blue-haven/village1.level"));
  EXPECT_EQ(p.checkpointArea(), "ardur/bosspath-01.level");
  EXPECT_EQ(p.spawnPositionGrid().x, -4.0f);
  EXPECT_EQ(p.spawnPositionGrid().y, -3.0f);

  // The keys the room objects look for.
  EXPECT_TRUE(p.getBoolean("graveyard/grave-stone3-10.level--4-4")) << "a block one row above the cell given";
  EXPECT_TRUE(p.getBoolean("poison/poison-mappath-04.level-10--34"));
  EXPECT_TRUE(p.getBoolean("__crystal_icepeak-castle/stone.level_-2_-5"));
  // Presence and value are checked apart: the key must be stored, and stored as false.
  EXPECT_TRUE(p.hasBoolean("__poison/poison-02.level-TRG0"));
  EXPECT_FALSE(p.getBoolean("__poison/poison-02.level-TRG0"));
  EXPECT_TRUE(p.getBoolean("__bone-church/bone-boss-path-01.level-TRG2"));
  EXPECT_TRUE(p.getBoolean("e971a989-0da2-41f7-9128-fb10636593e0-f5563cdb-d801-4b1d-8d2a-eeb76539daab"));

  // One load request per checkpoint of the chain, innermost first; the game state applies
  // only the last (each request replaces the one before).
  ASSERT_EQ(loads.received.size(), 28u);
  EXPECT_EQ(loads.received.front().level, "duskspire/c01.level");
  EXPECT_EQ(loads.received.back().level, "ardur/bosspath-01.level");
  // Counts the answer lines that begin with "Loaded '" and skips the others; the total has to
  // match the 28 requests recorded above.
  int loaded = 0;
  for (const std::string& line : answer) loaded += line.rfind("Loaded '", 0) == 0;
  EXPECT_EQ(loaded, 28) << "every checkpoint's room exists, and the answers of the nested loads show too";
}

TEST_F(ConsoleTest, ACheckpointRunTwiceLeavesTheSameSaveFile) {
  play();
  run("progress ardur3");
  // Flushed before each read, so the bytes compared include changes still held in memory. The
  // second run starts from a finished save instead of a new one; anything added to old values
  // rather than set afresh, such as the seven hearts of 2 points, would make the files differ.
  profile->flush();
  const std::string once = slotBytes(1);
  run("progress ardur3");
  profile->flush();
  EXPECT_EQ(slotBytes(1), once);
}

TEST_F(ConsoleTest, ProgressAndResetOnAnotherSlotAreRefusedAndTheSaveStaysAsItWas) {
  Recorder<Event::DebugLoadLevel> loads(&events);
  play(ProfileNumber::Three);
  profile->name("AB");
  profile->increaseGold(40);
  profile->setNumber("kept", 3, true);
  const std::string before = slotBytes(3);
  const std::string refusal =
      "Only save slot 1 can be rewritten from the console; this game runs on save slot 3, nothing changed";

  EXPECT_EQ(run("progress ardur3"), Lines{refusal});
  EXPECT_EQ(run("reset"), Lines{refusal});
  // A change made in memory by a refused command would reach the file here, so the comparison
  // covers both the profile and its save.
  profile->flush();
  EXPECT_EQ(slotBytes(3), before);
  EXPECT_EQ(profile->name(), "AB");
  EXPECT_TRUE(loads.received.empty());
  const Lines list = run("progress");
  ASSERT_EQ(list.size(), 28u) << "the list needs no slot";
  EXPECT_EQ(list.back(), "ardur3: Just before the final boss");
}

TEST_F(ConsoleTest, ResetOnSlotOneClearsTheKeysAndRestartsWhereThePlayerStands) {
  Recorder<Event::DebugLoadLevel> loads(&events);
  play();
  profile->setNumber("kept", 3, true);
  profile->setBoolean("flag", true, true);
  // reset sets a checkpoint, loads the room again and reports the profile last. c01 is
  // FakePlayer's starting level, and the single request recorded shows that the room is asked for
  // once.
  EXPECT_EQ(run("reset"),
            (Lines{"Checkpoint set", "Loaded 'duskspire/c01.level'", "Reloading level", "Resetting profile"}));
  EXPECT_FALSE(profile->hasNumber("kept"));
  EXPECT_FALSE(profile->hasBoolean("flag"));
  ASSERT_EQ(loads.received.size(), 1u);
}

} // namespace
} // namespace Velkor::Tests
