/*
 * Fills the trading harness with what the charm screens and the augmentations page look up:
 * pictures with named tracks, English texts, and a player script that describes the charms. The
 * constructor registers the pictures and texts; a test then calls playerWithCharms, which writes
 * the script and creates the player.
 */
#include "ui/charmfixture.h"

#include "resources/lang.h"
#include "ui/hud/charmplayer.h"

namespace Velkor::Tests {

namespace {

// Gives the i-th name a track with i as both frame numbers, so {default, flat} becomes default at
// 0 to 0 and flat at 1 to 1.
std::vector<Track> Frames(const std::vector<std::string>& names) {
  std::vector<Track> tracks;
  for (size_t i = 0; i < names.size(); ++i) tracks.push_back({names[i], static_cast<int>(i), static_cast<int>(i), 1});
  return tracks;
}

Intl::LanguageTable English() {
  Intl::KeyTable keys = {
      {"__langname", "English"},
      {"charm.type.magic", "Magic"},
      {"charm.type.movement", "Moving"},
      {"charm.type.combat", "Fight"},
      {"charm.type.no_magic_charm_equipped", "No magic"},
      {"charm.type.no_movement_charm_equipped", "No moving"},
      {"charm.type.no_combat_charm_equipped", "No fight"},
      {"charm.locked-1", "Locked"},
      {"charm.unequipped", "None"},
      {"charm.equipped_title-1", "Worn"},
      {"charm.equipped_charms_header-1", "Charms"},
      {"augmentations.carousel.armor_augmentations", "Armour"},
      {"augmentations.carousel.stacked_augmentations", "Stacked"},
      {"augmentations.carousel.binary_augmentations", "Owned"},
      {"augmentations.carousel.extra_heart", "Hearts %hearts%"},
      {"augmentations.carousel.reduce_damage", "Damage %percent%"},
      {"augmentations.carousel.resist_freeze", "Freeze %percent%"},
      {"augmentations.carousel.reduce_cooldown", "Cooldown %seconds%"},
      {"augmentations.carousel.loot_magnet", "Magnet"},
      {"augmentations.carousel.knockback_time", "Knockback"},
  };
  return {{Intl::DEFAULT_LANG, keys}};
}

} // namespace

// A Lua expression, pasted after a return. The outer order is combat, magic, movement, which are
// the kinds 0, 1 and 2.
const char* const CharmHarness::FULL_CHARMS = R"({
  {{title = "Blade", description = "Blade-D"}, {title = "Knot", description = "Knot-D"},
   {title = "Edge", description = "Edge-D"}},
  {{title = "Ember", description = "Ember-D"}, {title = "Moon", description = "Moon-D"},
   {title = "Ash", description = "Ash-D"}},
  {{title = "Feather", description = "Feather-D"}, {title = "Swift", description = "Swift-D"},
   {title = "Bone", description = "Bone-D"}}})";

CharmHarness::CharmHarness() {
  // Each 64 by 32 picture holds two 32 by 32 cells, one for each track.
  for (const std::string* charm : {&UI::Charms::PLACEHOLDER, &UI::Charms::KEY_MAGIC, &UI::Charms::KEY_MOVEMENT,
                                   &UI::Charms::KEY_COMBAT})
    addResource(*charm, 64, 32, {}, Frames({"default", "flat"}), 32, 32);
  addResource(UI::Charms::KEY_SELECTED, 32, 32);
  addResource("RESOURCES\\INVENTORIAL\\AUG_32X32", 128, 32, {},
              Frames({"armor_augment_1", "armor_augment_2", "armor_augment_3", "armor_augment_4"}), 32, 32);
  addResource("RESOURCES\\GUI\\BULLETPOINT-16X16");
  addResource("RESOURCES\\GUI\\OBJECTIVE-CHECKBOX-16X16", 32, 16, {}, Frames({"checked", "unchecked"}), 16, 16);
  texts = std::make_unique<I18n>(English(), Intl::DEFAULT_LANG);
  // context holds a plain pointer, so it has to be set again whenever texts gets a new object.
  context.i18n = texts.get();
}

Player& CharmHarness::playerWithCharms(const std::string& table) {
  // The function is appended last, since in Lua a later definition of a global replaces an earlier
  // one, and the file must be written before the player is made.
  writeFile("scripts/special/player.lua",
            std::string(FIXTURE_PLAYER_SCRIPT) + "\nfunction get_charm_meta() return " + table + " end\n");
  return makePlayer();
}

} // namespace Velkor::Tests
