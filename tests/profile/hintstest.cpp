#include "profile/creditsstats.h"
#include "profile/hints.h"
#include "profile/profile.h"
#include "profilefixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>

namespace Velkor {
namespace {

using HintsTest = Tests::ProfileTest;

// Shows the key with its arguments, so the test sees what was translated with what.
std::string FakeTranslate(const std::string& key, const TextArguments& arguments) {
  // Cuts six characters without checking that they are the prefix. A key "hints.hint-1" with a
  // button argument becomes "hint-1 %button%={input: menu}".
  std::string text = key.substr(std::string("hints.").size());
  for (const auto& [name, value] : arguments) text += " %" + name + "%=" + value;
  return text;
}

// Finds the candidates by drawing until missing one is practically impossible: even with 38
// equally likely hints, the chance that a given one stays out of 3000 draws is about e to the
// power of -80. The fixed seed makes each run repeat the same draws.
std::set<std::string> Drawn(const Hints& hints) {
  Distribution::Detail::chanceGenerator.seed(7);
  std::set<std::string> drawn;
  for (int i = 0; i < 3000; ++i) drawn.insert(hints.get());
  return drawn;
}

std::set<std::string> Numbered(std::initializer_list<int> numbers) {
  std::set<std::string> keys;
  for (int n : numbers) keys.insert("hint-" + std::to_string(n));
  return keys;
}

// Cuts at the first space, where the arguments begin. A text without arguments has no space, and
// substr() with npos then keeps it whole.
std::set<std::string> KeysOf(const std::set<std::string>& texts) {
  std::set<std::string> keys;
  for (const auto& text : texts) keys.insert(text.substr(0, text.find(' ')));
  return keys;
}

TEST_F(HintsTest, CandidatesFollowTheProfile) {
  Profile profile = openSlot();
  const Hints hints(&profile, FakeTranslate);

  const std::set<std::string> fresh = Drawn(hints);
  // Counts whole texts, while the next check counts keys. Both giving 21 means that no hint
  // appeared with two different sets of arguments.
  EXPECT_EQ(21u, fresh.size());
  EXPECT_EQ(Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 43}), KeysOf(fresh));
  EXPECT_EQ(1u, fresh.count("hint-1 %button%={input: menu}"));
  EXPECT_EQ(1u, fresh.count("hint-20 %button1%={input: fight} %button2%={input: fight}"));
  EXPECT_EQ(1u, fresh.count("hint-19 %button%={gui:generic_1}"));

  profile.visitMapRoom("town-1/town-1-square.level", "");
  // One visit to the town drops hints 15 to 20 and brings in 25 to 28. The same Hints object is
  // asked again, so it has to look at the profile when drawing and not just when built.
  EXPECT_EQ(Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 25, 26, 27, 28, 43}), KeysOf(Drawn(hints)));

  // These changes are checked as a group: together they bring in the rest of 21 to 45 and take out
  // 43. The test doesn't show which change accounts for which hint.
  profile.setBoolean("8a8792cb-71bf-4a3e-b40d-07daca1696c1", false, false);
  profile.unlockSpecial();
  profile.unlockSecondary(0);
  profile.unlockCharm(CharmType::Magic, 0);
  profile.unlockQuest("GRAVEYARD_QUEST_1", nullptr);
  for (const char* room : {"poison/poison-01.level", "necromancer/necro-01-entrance.level",
                           "bone-church/bone-01.level", "djungle/entrance.level"})
    profile.visitMapRoom(room, "");
  std::set<std::string> all = Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  for (int n = 21; n <= 45; ++n)
    if (n != 43) all.insert("hint-" + std::to_string(n));
  const std::set<std::string> late = Drawn(hints);
  EXPECT_EQ(all, KeysOf(late));
  EXPECT_EQ(1u, late.count("hint-23 %button1%={input: pause} %button2%={input: prev} %button3%={input: next}"));
}

// 21000 draws over 21 hints make 1000 expected for each. The standard deviation is about 31, so
// the limits of 800 and 1200 lie more than six deviations away and only a real bias should cross
// them.
TEST_F(HintsTest, EveryCandidateIsEquallyLikely) {
  Profile profile = openSlot();
  const Hints hints(&profile, FakeTranslate);
  Distribution::Detail::chanceGenerator.seed(11);
  std::map<std::string, int> counts;
  const int draws = 21000;
  for (int i = 0; i < draws; ++i) ++counts[hints.get()];
  // A hint that was never drawn has no entry in the map, so the loop below could not notice it.
  // The size check does.
  ASSERT_EQ(21u, counts.size());
  for (const auto& [text, count] : counts) {
    EXPECT_GT(count, 800) << text;
    EXPECT_LT(count, 1200) << text;
  }
}

// A new profile counts three hearts and one bottle from the start, while the other figures begin
// at zero.
TEST_F(HintsTest, CreditsStatsOfANewProfile) {
  Profile profile = openSlot();
  profile.data().name = "Ann";
  const CreditsStats stats(&profile);
  EXPECT_EQ(3, stats.hearts);
  EXPECT_EQ(1, stats.bottles);
  EXPECT_EQ("Ann", stats.name);
  for (int32_t value : {stats.booksTurnedIn, stats.augmentations, stats.mapPieces, stats.arrowUpgrades,
                        stats.ouroborosLevel, stats.bulletUpgrades, stats.deaths, stats.roomsVisited,
                        stats.enemiesKilled})
    EXPECT_EQ(0, value);
}

// Stored numbers are doubles, and converting one that doesn't fit an int32_t is undefined in C++.
// The expected reading is 0 for NaN, the nearest limit for values out of range, and otherwise the
// number with its fraction dropped. Two different keys go through the same cases.
TEST_F(HintsTest, CreditsStatsOfStoredNumbersOfAnySize) {
  Profile profile = openSlot();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double stored;
    int32_t read;
  } cases[] = {{std::numeric_limits<double>::quiet_NaN(), 0},
               {inf, std::numeric_limits<int32_t>::max()},
               {-1e30, std::numeric_limits<int32_t>::min()},
               {7.5, 7}};
  for (const auto& c : cases) {
    profile.setNumber("books_turned_in", c.stored, false);
    profile.setNumber("4c4477d8-1598-4994-81cd-911202aa7bfd", c.stored, false);
    const CreditsStats stats(&profile);
    EXPECT_EQ(stats.booksTurnedIn, c.read) << c.stored;
    EXPECT_EQ(stats.deaths, c.read) << c.stored;
  }
}

TEST_F(HintsTest, CreditsStatsReadTheProfileKeys) {
  Profile profile = openSlot();
  profile.setNumber("f70d3a76-25d6-4b56-b13a-fc341d268137", 20, false);
  profile.setNumber("books_turned_in", 4.9, false);
  profile.setNumber("4c4477d8-1598-4994-81cd-911202aa7bfd", 12, false);
  profile.setNumber("ouro_level", 2, false);
  profile.setNumber("d5514dea-7575-4744-8ea6-3aa81d2b2d82", 1, false);
  profile.setNumber("120c6109-ce0c-4436-a48d-d5b183d4858f", 3, false);
  profile.setBoolean("ad92811a-2f70-4eda-aab4-fedcbb78f6a8", true, false);
  profile.setBoolean("e78a5c36-afad-4f4f-b721-d073ccee41db", true, false);
  profile.setBoolean("ed28c237-fe78-46e6-ba2a-1e55d424679e", false, false);
  profile.addHeart();
  profile.enemyKilled();
  profile.visitMapRoom("town-1/ending.level", "");

  CreditsStats stats(&profile);
  // Map pieces are capped: 20 stored reads as 13. Below the cap only the fraction goes, so 12.9
  // reads as 12 further down.
  EXPECT_EQ(13, stats.mapPieces);
  EXPECT_EQ(4, stats.booksTurnedIn);
  EXPECT_EQ(12, stats.deaths);
  EXPECT_EQ(2, stats.ouroborosLevel);
  EXPECT_EQ(1, stats.arrowUpgrades);
  EXPECT_EQ(3, stats.bulletUpgrades);
  // Of the three flags set above two are true. The one stored as false doesn't count, so its
  // presence alone isn't enough.
  EXPECT_EQ(2, stats.augmentations);
  // The three hearts of a new profile plus the one added.
  EXPECT_EQ(4, stats.hearts);
  EXPECT_EQ(1, stats.enemiesKilled);
  EXPECT_EQ(1, stats.roomsVisited);

  profile.setNumber("f70d3a76-25d6-4b56-b13a-fc341d268137", 12.9, false);
  EXPECT_EQ(12, CreditsStats(&profile).mapPieces);

  // A null profile is accepted and gives an empty name and zeros, not the three hearts and one
  // bottle of a new profile.
  const CreditsStats none(nullptr);
  EXPECT_EQ("", none.name);
  EXPECT_EQ(0, none.hearts);
  EXPECT_EQ(0, none.bottles);
}

} // namespace
} // namespace Velkor
