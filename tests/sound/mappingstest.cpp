/*
 * Pins the table that leads from sound numbers to file paths: first its overall shape, then sample
 * entries, then the files behind the named constants. Adding, moving or removing a sound therefore
 * means updating the counts here as well as the entries it touches.
 */
#include "sound/mappings.h"

#include "sound/sounds.h"

#include <gtest/gtest.h>

using namespace Velkor;

TEST(AudioSoundTable, CountsFoldersAndNumbers) {
  const auto table = Audio::audioMap();
  // The numbers 1 to 107 without 17 are 106, and 1001 to 1055 are 55, together 161. Keys are
  // unique, so this size and the range check in the loop prove between them that no number is
  // missing.
  EXPECT_EQ(table.size(), 161u);
  int music = 0;
  int effects = 0;
  for (const auto& [type, path] : table) {
    // Adds the current number to any failure reported inside this round of the loop.
    SCOPED_TRACE(type);
    EXPECT_TRUE((type >= 1 && type <= 107 && type != 17) || (type >= 1001 && type <= 1055));
    EXPECT_EQ(path.substr(path.size() - 4), ".ogg");
    // Finding the prefix at position 0 means that the path starts with it.
    if (path.rfind("sound/music/", 0) == 0) {
      ++music;
      // "sound/music/" is 12 characters long, so the search starts right behind the folder.
      // Effects are not held to this: some lie in subfolders such as Combat or Generic.
      EXPECT_EQ(path.find('/', 12), std::string::npos); // music lies directly in its folder
    } else if (path.rfind("sound/effect/", 0) == 0) {
      ++effects;
    } else {
      ADD_FAILURE() << path;
    }
  }
  // Numbers are counted, not files, so a file that serves two numbers counts twice. The two sums
  // have to add up to the 161 above.
  EXPECT_EQ(music, 43);
  EXPECT_EQ(effects, 118);
}

TEST(AudioSoundTable, Entries) {
  const auto table = Audio::audioMap();
  // The two gaps next to or inside the lower range. count() is used because at() would throw for a
  // missing number.
  EXPECT_EQ(table.count(0), 0u);
  EXPECT_EQ(table.count(17), 0u);
  // Samples from both ranges, including 1, 107 and 1055 at their ends. A number does not tell the
  // kind: 18 is music, 56 an effect and 107 music again.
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
  // at() gives a std::string, so the comparison is of the text and not of pointers.
  for (const auto& [type, path] : entries) EXPECT_EQ(table.at(type), path) << type;
  // Five files serve two numbers each.
  for (const auto& [a, b] : {std::pair{13, 14}, {20, 51}, {28, 48}, {33, 1008}, {83, 1055}})
    EXPECT_EQ(table.at(a), table.at(b)) << a << " " << b;
}

// The names the code plays by stay on the files they are named for.
TEST(AudioSoundTable, NamedSoundsKeepTheirFiles) {
  const auto table = Audio::audioMap();
  // A name need not resemble its file: CONFIRM plays activate-checkpoint.ogg and RUMBLE
  // low-noise.ogg. Two names may also share one, as ENEMY_HURT and ENEMY_DEATH do, or KA_CHING and
  // PAYMENT.
  const std::pair<AudioType::Type, const char*> named[] = {
      {Sounds::SELECT, "sound/effect/select.ogg"},
      {Sounds::PLAYER_HURT, "sound/effect/player-hurt.ogg"},
      {Sounds::FIGHT, "sound/effect/fight.ogg"},
      {Sounds::OPEN_CHEST, "sound/effect/open-chest.ogg"},
      {Sounds::GOLD_LOOT, "sound/effect/gold-loot.ogg"},
      {Sounds::ENEMY_HURT, "sound/effect/enemy-hurt.ogg"},
      {Sounds::ENEMY_DEATH, "sound/effect/enemy-hurt.ogg"},
      {Sounds::CONFIRM, "sound/effect/activate-checkpoint.ogg"},
      {Sounds::TEXT, "sound/effect/text.ogg"},
      {Sounds::BREAKING, "sound/effect/breaking.ogg"},
      {Sounds::OPEN_CLOSE, "sound/effect/close-dialog.ogg"},
      {Sounds::PHASE, "sound/effect/phase.ogg"},
      {Sounds::RUMBLE, "sound/effect/low-noise.ogg"},
      {Sounds::THUNDER_1, "sound/effect/thunder.ogg"},
      {Sounds::THUNDER_2, "sound/effect/thunder2.ogg"},
      {Sounds::THUNDER_3, "sound/effect/thunder3.ogg"},
      {Sounds::FIREBALL, "sound/effect/fireball.ogg"},
      {Sounds::THUNDER_CHARGE, "sound/effect/thunder-charge.ogg"},
      {Sounds::HEART_LOOT, "sound/effect/heart-loot.ogg"},
      {Sounds::SPRINGBOARD, "sound/effect/springboard-1.ogg"},
      {Sounds::KA_CHING, "sound/effect/ka-ching.ogg"},
      {Sounds::REFUSED, "sound/effect/error.ogg"},
      {Sounds::SWITCH_BLOCK, "sound/effect/switch-block.ogg"},
      {Sounds::INVINCIBLE, "sound/effect/invincible.ogg"},
      {Sounds::BOSS_HURT, "sound/effect/boss1-hurt.ogg"},
      {Sounds::GAUNTLET, "sound/effect/gauntlet.ogg"},
      {Sounds::SPLASH_JINGLE, "sound/music/thornwhistle-splash-sound.ogg"},
      {Sounds::BLOCKING_ENGAGE, "sound/effect/blocking-engage.ogg"},
      {Sounds::ITEM_TOGGLE, "sound/effect/item-toggle.ogg"},
      {Sounds::LITTLE_MOUSE, "sound/effect/Environment/little-mouse.ogg"},
      {Sounds::FLUTTERING, "sound/effect/Environment/fluttering-loop.ogg"},
      {Sounds::SPEAR_FLANGE, "sound/effect/Combat/spear-flange.ogg"},
      {Sounds::TIMED_BLOCKS, "sound/effect/Generic/timed-blocks.ogg"},
      {Sounds::WEIRD_CREATURE, "sound/effect/Enemies/weird-creature.ogg"},
      {Sounds::GEM_PICK_UP, "sound/effect/Generic/gem-pick-up.ogg"},
      {Sounds::LARVA_WIGGLE, "sound/effect/Enemies/larva-wiggle-rem.ogg"},
      {Sounds::BOUNCE, "sound/effect/Generic/bounce-me.ogg"},
      {Sounds::CLOTH_TEAR, "sound/effect/Generic/cloth-tear.ogg"},
      {Sounds::PAYMENT, "sound/effect/ka-ching.ogg"},
      {Sounds::ELECTRICITY_FLARE, "sound/effect/Magic/electricity-flare.ogg"},
      {Sounds::TELEPORT, "sound/effect/Magic/teleport.ogg"},
      {Sounds::TELEPORT_2, "sound/effect/Magic/teleport-two.ogg"},
      {Sounds::GROWL, "sound/effect/Enemies/intense-growl.ogg"},
      {Sounds::DARK_MAGIC, "sound/effect/Magic/dark-magic.ogg"},
      {Sounds::QUEST_COMPLETED, "sound/effect/Generic/quest-completed.ogg"},
      {Sounds::QUEST_NEW, "sound/effect/Generic/quest-get.ogg"},
      {Sounds::SWORD_CLASH, "sound/effect/Combat/sword-clash.ogg"},
      {Sounds::MAIN_THEME, "sound/music/main-theme.ogg"},
      {Sounds::SELECT_PROFILE_SCREEN, "sound/music/select-profile-screen.ogg"},
      {Sounds::CREDITS, "sound/music/credits.ogg"},
      {Sounds::FOLKTAKE_CUTSCENE, "sound/music/folktake-cutscene.ogg"},
      {Sounds::THANKS_FOR_PLAYING, "sound/music/thanks-for-playing.ogg"},
  };
  for (const auto& [type, path] : named) {
    // An ASSERT, so that a missing number ends the test with that number in the message before
    // at() can throw. The rows after it are then not checked in that run.
    ASSERT_EQ(table.count(type), 1u) << type;
    EXPECT_EQ(table.at(type), path) << type;
  }
}
