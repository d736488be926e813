/*
 * Pins the table that Audio::audioMap() returns. One test walks every entry and checks its number,
 * extension and folder; the other compares chosen numbers with their exact paths, gaps and shared
 * files included.
 */
#include "sound/mappings.h"

#include <gtest/gtest.h>

using namespace Velkor;

TEST(AudioSoundTable, CountsFoldersAndNumbers) {
  const auto table = Audio::audioMap();
  EXPECT_EQ(table.size(), 161u);
  int music = 0;
  int effects = 0;
  for (const auto& [type, path] : table) {
    SCOPED_TRACE(type);
    // The two ranges allow 106 + 55 = 161 numbers, just the size checked above, so with unique
    // keys no permitted number can be absent.
    EXPECT_TRUE((type >= 1 && type <= 107 && type != 17) || (type >= 1001 && type <= 1055));
    EXPECT_EQ(path.substr(path.size() - 4), ".ogg");
    if (path.rfind("sound/music/", 0) == 0) {
      ++music;
      // The search starts at 12, the length of "sound/music/", so only a further slash counts.
      EXPECT_EQ(path.find('/', 12), std::string::npos); // music lies directly in its folder
    } else if (path.rfind("sound/effect/", 0) == 0) {
      ++effects;
    } else {
      ADD_FAILURE() << path;
    }
  }
  EXPECT_EQ(music, 43);
  EXPECT_EQ(effects, 118);
}

TEST(AudioSoundTable, Entries) {
  const auto table = Audio::audioMap();
  EXPECT_EQ(table.count(0), 0u);
  EXPECT_EQ(table.count(17), 0u);
  const std::pair<int, const char*> entries[] = {
      {1, "sound/music/poison-pavilion.ogg"},
      {13, "sound/effect/enemy-hurt.ogg"},
      {14, "sound/effect/enemy-hurt.ogg"},
      {18, "sound/music/main-theme.ogg"},
      {56, "sound/effect/Generic/dialogue-one.ogg"},
      {72, "sound/effect/fall-from-duskspire.ogg"},
      {107, "sound/music/the-rat-king.ogg"},
      {1008, "sound/effect/ka-ching.ogg"},
      {1019, "sound/effect/Combat/shuriken-throw-i-dunno-dude.ogg"},
      {1048, "sound/effect/necromancer-laugh.ogg"},
      {1055, "sound/effect/Generic/teleportal-six.ogg"},
  };
  // at() throws on an absent number, which ends the test there.
  for (const auto& [type, path] : entries) EXPECT_EQ(table.at(type), path) << type;
  // Five files serve two numbers each.
  for (const auto& [a, b] : {std::pair{13, 14}, {20, 51}, {28, 48}, {33, 1008}, {83, 1055}})
    EXPECT_EQ(table.at(a), table.at(b)) << a << " " << b;
}
