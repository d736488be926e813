/*
 * Draws the charm, armour and shrine pictures pixel by pixel and supplies the wording of the charm
 * screens in English and Swedish. For the sheets, a helper paints one frame through a Painter, a
 * Sheet gathers frames under track names, and AddSheet takes the result with the atlas and the
 * pack; the equipped ring goes through AddPicture as a single image. The kind colours are shared
 * between the charm icons and the stones on the shrine, so changing one alters both. Pictures and
 * texts are added by separate calls that share no state.
 */
#include "samplecontent/charmcontent.h"

#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"
#include "resources/charmkeys.h"

#include <array>

namespace Velkor::Sample {

namespace {

// The drawings below use literal coordinates laid out for 32 pixels, so changing this alone leaves
// them in the top left corner.
constexpr int ICON = 32;
constexpr int CELL = 16;

const Rgba MAGIC{88, 248, 152, 255};
const Rgba MOVEMENT{60, 188, 252, 255};
const Rgba COMBAT{228, 0, 88, 255};
const Rgba BLANK{96, 96, 104, 255};
const Rgba CORD{150, 120, 80, 255};
const Rgba GLEAM{250, 250, 230, 255};
const Rgba GOLD{236, 196, 80, 255};
const Rgba STONE{120, 116, 132, 255};
const Rgba STONE_LIGHT{168, 164, 180, 255};
// The number of colours sets how many armour frames are made. A fifth would put its last stud at x
// 25, on the plate's right edge.
const std::array<Rgba, 4> ARMOUR = {Rgba{200, 40, 50, 255}, Rgba{40, 180, 90, 255}, Rgba{220, 110, 170, 255},
                                    Rgba{40, 40, 48, 255}};

// A stone on a cord in the kind's colour; the "default" look has a gleam on it.
Content::Image Charm(const Rgba& colour, bool gleam) {
  Content::Image picture = Content::Image::Filled(ICON, ICON, 0, 0, 0, 0);
  Painter p(picture);
  p.fill(15, 2, 2, 8, CORD);
  p.fill(8, 10, 16, 16, colour);
  // The outline is the kind's own colour mixed with black, and it goes on after the fill, which
  // would otherwise cover it.
  p.frame(8, 10, 16, 16, Mix(colour, Rgba{0, 0, 0, 255}, 0.4));
  p.fill(12, 26, 8, 3, colour);
  if (gleam) p.fill(11, 13, 4, 4, GLEAM);
  return picture;
}

// Both looks share one sheet under one name, so they are told apart by track name alone.
void AddCharm(const std::string& name, const Rgba& colour, AtlasBuilder& atlas, Content::ResourcePack& pack) {
  Sheet sheet;
  sheet.frameWidth = sheet.frameHeight = ICON;
  sheet.addFrame("default", Charm(colour, true));
  sheet.addFrame("flat", Charm(colour, false));
  AddSheet(name, sheet, atlas, pack);
}

// A gold ring around the whole icon, two pixels thick.
Content::Image EquippedFrame() {
  Content::Image picture = Content::Image::Filled(ICON, ICON, 0, 0, 0, 0);
  Painter p(picture);
  p.frame(0, 0, ICON, ICON, GOLD);
  // Set in by one pixel and two smaller each way, this second frame lies just inside the first,
  // from pixel 1 to 30.
  p.frame(1, 1, ICON - 2, ICON - 2, GOLD);
  return picture;
}

// A breastplate in the armour level's colour, with one stud more for each level.
Content::Image Armour(size_t level) {
  // The level counts from zero and must be below ARMOUR.size(), since the array index is not
  // checked.
  Content::Image picture = Content::Image::Filled(ICON, ICON, 0, 0, 0, 0);
  Painter p(picture);
  p.fill(6, 6, 20, 20, ARMOUR[level]);
  p.fill(12, 6, 8, 4, Rgba{0, 0, 0, 0});
  p.frame(6, 6, 20, 20, STONE_LIGHT);
  // The loop includes the level itself, so level 0 has one stud at x 9 and level 3 has four, at x
  // 9, 13, 17 and 21.
  for (size_t stud = 0; stud <= level; ++stud) p.fill(9 + 4 * static_cast<int>(stud), 20, 2, 2, GOLD);
  return picture;
}

// A stone plinth with three stones in the kinds' colours on it.
Content::Image Shrine() {
  Content::Image picture = Content::Image::Filled(CELL, CELL, 0, 0, 0, 0);
  Painter p(picture);
  // The block covers rows 9 to 15, down to the cell's bottom edge, so the plinth meets the floor
  // below it.
  p.fill(2, 9, 12, 7, STONE);
  p.fill(1, 7, 14, 2, STONE_LIGHT);
  p.fill(2, 3, 3, 3, MAGIC);
  p.fill(7, 2, 3, 3, MOVEMENT);
  p.fill(11, 3, 3, 3, COMBAT);
  return picture;
}

struct CharmText {
  const char* key;
  const char* english;
  const char* swedish;
};

// Placeholders such as %percent% are spelled alike in both languages and must stay so when a text
// is reworded.
const CharmText TEXTS[] = {
    {"charm.type.magic", "Magic charms", "Magiska amuletter"},
    {"charm.type.movement", "Movement charms", "Rörelseamuletter"},
    {"charm.type.combat", "Combat charms", "Stridsamuletter"},
    {"charm.type.no_magic_charm_equipped", "No magic charm worn", "Ingen magisk amulett buren"},
    {"charm.type.no_movement_charm_equipped", "No movement charm worn", "Ingen rörelseamulett buren"},
    {"charm.type.no_combat_charm_equipped", "No combat charm worn", "Ingen stridsamulett buren"},
    {"charm.locked-1", "Not found yet", "Inte funnen än"},
    {"charm.unequipped", "None", "Ingen"},
    {"charm.equipped_title-1", "Worn", "Buren"},
    {"charm.equipped_charms_header-1", "Charms worn", "Burna amuletter"},
    {"augmentations.carousel.armor_augmentations", "Armour", "Rustning"},
    {"augmentations.carousel.stacked_augmentations", "Gathered strengths", "Samlade styrkor"},
    {"augmentations.carousel.binary_augmentations", "Gifts", "Gåvor"},
    {"augmentations.carousel.extra_heart", "Extra hearts: %hearts%", "Extra hjärtan: %hearts%"},
    {"augmentations.carousel.reduce_damage", "Damage taken cut by %percent% per cent",
     "Skada minskad med %percent% procent"},
    {"augmentations.carousel.resist_freeze", "Frost resisted: %percent% per cent",
     "Frost motstådd: %percent% procent"},
    {"augmentations.carousel.reduce_cooldown", "Quicker healing: %seconds% s", "Snabbare läkning: %seconds% s"},
    {"augmentations.carousel.loot_magnet", "Loot comes to you", "Byten dras till dig"},
    {"augmentations.carousel.knockback_time", "Blows push foes further", "Slag knuffar fiender längre"},
};

} // namespace

void AddCharmPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddCharm(UI::Charms::PLACEHOLDER, BLANK, atlas, pack);
  AddCharm(UI::Charms::KEY_MAGIC, MAGIC, atlas, pack);
  AddCharm(UI::Charms::KEY_MOVEMENT, MOVEMENT, atlas, pack);
  AddCharm(UI::Charms::KEY_COMBAT, COMBAT, atlas, pack);
  AddPicture(UI::Charms::KEY_SELECTED, EquippedFrame(), atlas, pack);

  Sheet armour;
  armour.frameWidth = armour.frameHeight = ICON;
  // Track names count from 1 while the colours count from 0: index 0 becomes armor_augment_1 and
  // index 3 armor_augment_4.
  for (size_t level = 0; level < ARMOUR.size(); ++level)
    armour.addFrame("armor_augment_" + std::to_string(level + 1), Armour(level));
  AddSheet("RESOURCES\\INVENTORIAL\\AUG_32X32", armour, atlas, pack);

  Sheet shrine;
  shrine.addFrame("default", Shrine());
  SurfaceProperty property;
  property.type = 44;
  property.resolve = false;
  property.script = CHARM_SHRINE_SCRIPT;
  AddSheet(CHARM_SHRINE, shrine, property, atlas, pack);
}

// Appends to both lists in step, one row per key, so neither language can miss a key the other
// has.
void AddCharmTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  for (const CharmText& text : TEXTS) {
    english.emplace_back(text.key, text.english);
    swedish.emplace_back(text.key, text.swedish);
  }
}

} // namespace Velkor::Sample
