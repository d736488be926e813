/*
 * Supplies the inventory's sample content in three independent parts: icon drawings queued for the
 * HUD sheet, key and pedestal pictures put into the atlas and pack at once, and paired English and
 * Swedish texts. Shape functions such as Key and Compass take their colours as arguments, so one
 * shape serves several icons or resources. A queued icon is painted only when a caller runs its
 * function, while Drawn paints straight away onto a clear 16 x 16 picture of its own.
 */
#include "samplecontent/inventorycontent.h"

#include "samplecontent/sheet.h"

#include <array>
#include <string>

namespace Velkor::Sample {

namespace {

const Rgba STEEL{176, 186, 200, 255};
const Rgba DARK{60, 58, 70, 255};
const Rgba GREEN{90, 200, 120, 255};
const Rgba BRASS{220, 170, 70, 255};
const Rgba DIM{110, 104, 96, 255};
const Rgba NEEDLE{220, 50, 50, 255};
const Rgba PAPER{226, 214, 180, 255};
const Rgba IRIS{90, 140, 230, 255};
const Rgba WHITE{240, 240, 240, 255};
const Rgba BONE{232, 226, 204, 255};
const Rgba STONE{128, 128, 140, 255};
const Rgba STONE_LIGHT{170, 170, 184, 255};
// Indexed by armour level. The order red, green, pink, black matches ruby, emerald, tourmaline and
// onyx in TEXTS. AddInventoryIcons makes one icon for each entry, so a fifth colour would add
// "armor_4".
const std::array<Rgba, 4> ARMOUR = {Rgba{200, 40, 50, 255}, Rgba{40, 180, 90, 255}, Rgba{220, 110, 170, 255},
                                    Rgba{40, 40, 48, 255}};

// A breastplate in the armour's colour.
void Armour(Painter& p, const Rgba& colour) {
  p.fill(3, 3, 10, 10, colour);
  p.fill(6, 3, 4, 2, DARK);
  p.frame(3, 3, 10, 10, DARK);
}

// A square bow in columns 2 to 7, a shaft in columns 8 to 13 and two teeth below it at columns 11
// and 13. The signature has to fit the function pointer that Drawn takes.
void Key(Painter& p, const Rgba& colour) {
  p.frame(2, 5, 6, 6, colour);
  p.fill(8, 7, 6, 2, colour);
  p.fill(11, 9, 1, 2, colour);
  p.fill(13, 9, 1, 2, colour);
}

// The needle's halves meet at the centre: rows 4 to 7 in the given colour, rows 8 to 11 dark.
// Passing one dull colour for both rim and needle gives the disabled look.
void Compass(Painter& p, const Rgba& rim, const Rgba& needle) {
  p.fill(3, 3, 10, 10, PAPER);
  p.frame(3, 3, 10, 10, rim);
  p.fill(7, 4, 2, 4, needle);
  p.fill(7, 8, 2, 4, DARK);
}

// Paints one shape on a transparent tile and returns the picture. The plain function pointer rules
// out lambdas with captures, and the shape must take exactly a painter and one colour, so Compass
// does not fit.
Content::Image Drawn(void (*draw)(Painter&, const Rgba&), const Rgba& colour) {
  Content::Image picture = Content::Image::Filled(16, 16, 0, 0, 0, 0);
  Painter painter(picture);
  draw(painter, colour);
  return picture;
}

// Registers a picture as a sheet with the single frame "default". A picture whose frame needs
// another name has to build its Sheet by hand, as the gargoyle key does.
void AddStill(const std::string& name, const Content::Image& picture, AtlasBuilder& atlas,
              Content::ResourcePack& pack) {
  Sheet sheet;
  sheet.addFrame("default", picture);
  AddSheet(name, sheet, atlas, pack);
}

struct InventoryText {
  const char* key;
  const char* english;
  const char* swedish;
};

// Each row feeds both language packs, so a key can't end up in just one of them. Words between
// percent signs are placeholders and are spelled the same in both languages; only the text around
// them is translated, as in "%current% of %max%" and "%current% av %max%".
const InventoryText TEXTS[] = {
    {"inventory.items", "Items", "Föremål"},
    {"inventory.equipment", "Equipment", "Utrustning"},
    {"inventory.menu-map", "Menu and map", "Meny och karta"},
    {"inventory.open-menu", "%button% opens the menu", "%button% öppnar menyn"},
    {"inventory.open-map", "%button% opens the map", "%button% öppnar kartan"},
    {"inventory.equip-cycle", "Equipped items", "Utrustade föremål"},
    {"inventory.switch-item", "switch item", "byt föremål"},
    {"inventory.equip", "%button% to equip", "%button% för att utrusta"},
    {"inventory.sword.sapphire", "Sapphire blade", "Safirklinga"},
    {"inventory.sword.tanzanite", "Tanzanite blade", "Tanzanitklinga"},
    {"inventory.sword.jade", "Jade blade", "Jadeklinga"},
    {"inventory.lore.sapphire", "A plain blade with a blue stone set in its hilt. It was given to you on the day you "
                                "left the spire.",
     "En enkel klinga med en blå sten i fästet. Du fick den den dag du lämnade tornet."},
    {"inventory.lore.tanzanite", "The violet stone hums when danger is near. The blade bites deeper than before.",
     "Den violetta stenen surrar när fara är nära. Klingan biter djupare än förr."},
    {"inventory.lore.jade", "Green as the first leaves of spring, and as hard as the mountain it was cut from. Few "
                            "doors stay shut before it.",
     "Grön som vårens första löv och hård som berget den höggs ur. Få dörrar förblir stängda för den."},
    {"inventory.armor.ruby", "Ruby mail", "Rubinbrynja"},
    {"inventory.armor.emerald", "Emerald mail", "Smaragdbrynja"},
    {"inventory.armor.tourmaline", "Tourmaline mail", "Turmalinbrynja"},
    {"inventory.armor.onyx", "Onyx mail", "Onyxbrynja"},
    {"inventory.lore.ruby", "Red rings of iron, worn thin by many journeys.",
     "Röda ringar av järn, nötta av många resor."},
    {"inventory.lore.emerald", "Light and green, it turns aside a blow that would have struck true.",
     "Lätt och grön, den vänder bort ett slag som annars träffat."},
    {"inventory.lore.tourmaline", "Its rose links shimmer in the dusk.", "Dess rosa länkar skimrar i skymningen."},
    {"inventory.lore.onyx", "Black as a night without stars. Little passes through it.",
     "Svart som en natt utan stjärnor. Lite tränger igenom den."},
    {"inventory.stat.sword.damage", "Damage", "Skada"},
    {"inventory.stat.armor.defence", "Defence", "Försvar"},
    {"inventory.ouroboros", "Ouroboros", "Ouroboros"},
    {"inventory.lore.ouroboros", "A ring shaped like a serpent eating its own tail. Whoever wears it keeps more of "
                                 "their gold when they fall.",
     "En ring formad som en orm som äter sin egen svans. Den som bär den behåller mer guld när hen faller."},
    {"inventory.stat.ouroboros.gold-lost", "Gold lost", "Förlorat guld"},
    {"inventory.eye-of-truth", "Eye of truth", "Sanningens öga"},
    {"inventory.lore.eye-of-truth", "A glass eye that sees through walls that are not walls.",
     "Ett glasöga som ser igenom väggar som inte är väggar."},
    {"inventory.stat.eye-of-truth", "Reveals hidden paths", "Avslöjar dolda vägar"},
    {"inventory.compass", "Compass", "Kompass"},
    {"inventory.lore.compass", "Its needle always points back to where you last rested. Hold it close and it takes "
                               "you there.",
     "Nålen pekar alltid mot den plats där du senast vilade. Håll den nära så för den dig dit."},
    {"inventory.stat.compass", "Warp to checkpoint", "Res till vilopunkt"},
    {"inventory.potion.small", "Small flask", "Liten flaska"},
    {"inventory.potion.medium", "Flask", "Flaska"},
    {"inventory.potion.large", "Large flask", "Stor flaska"},
    {"inventory.potion.grand", "Grand flask", "Väldig flaska"},
    {"inventory.press-to-heal", "Press %button% to heal %hearts% hearts.", "Tryck %button% för att hela %hearts% hjärtan."},
    {"inventory.cooldown", "Cooldown", "Väntetid"},
    {"inventory.bottles", "Flasks", "Flaskor"},
    {"inventory.seconds", "%max% s", "%max% s"},
    {"inventory.num-filled-bottles", "%current% of %max%", "%current% av %max%"},
    {"inventory.lore.bottles", "Spring water from the spire's well. It refills at every checkpoint.",
     "Källvatten från tornets brunn. Den fylls på vid varje vilopunkt."},
    {"inventory.menu.keys", "Keys", "Nycklar"},
    {"inventory.keys.graveyard-key", "Graveyard key", "Kyrkogårdsnyckel"},
    {"inventory.keys.bone-church", "Bone key", "Bennyckel"},
    {"inventory.keys.library-cellar", "Cellar key", "Källarnyckel"},
    {"inventory.keys.duskspire-gate-key", "Spire gate key", "Tornportsnyckel"},
    {"inventory.keys.gargoyle-key", "Gargoyle key", "Gargoylnyckel"},
    {"inventory.keys.dark-gargoyle-key", "Dark gargoyle key", "Mörk gargoylnyckel"},
    {"inventory.keys.desolate-mines.exit", "Mine exit key", "Gruvutgångens nyckel"},
    {"inventory.keys.desolate-mines.entrance", "Mine key", "Gruvnyckel"},
    {"inventory.keys.jungle.ghostly", "Ghostly key", "Spöklik nyckel"},
    {"inventory.keys.sunken.water-key", "Water key", "Vattennyckel"},
    {"inventory.pedestal.title", "Gifts of the vault", "Valvets gåvor"},
    {"inventory.pedestal.compass", "You found the compass", "Du hittade kompassen"},
    {"inventory.pedestal.ouroboros", "You found the ouroboros", "Du hittade ouroboros"},
    {"inventory.pedestal.eye", "You found the eye of truth", "Du hittade sanningens öga"},
    {"inventory.pedestal.graveyard", "You found the graveyard key", "Du hittade kyrkogårdsnyckeln"},
    {"inventory.pedestal.bone", "You found the bone key", "Du hittade bennyckeln"},
};

} // namespace

void AddInventoryIcons(IconDrawings& icons) {
  icons.emplace_back("equipped", [](Painter& p) {
    // The frame takes the outermost pixels and leaves the inside clear, apart from a 4 x 4 mark in
    // the lower right corner.
    p.frame(0, 0, 16, 16, GREEN);
    p.fill(11, 11, 4, 4, GREEN);
  });
  icons.emplace_back("menu", [](Painter& p) {
    for (int row = 0; row < 3; ++row) p.fill(3, 4 + 3 * row, 10, 2, STEEL);
  });
  icons.emplace_back("map", [](Painter& p) {
    p.fill(2, 3, 12, 10, PAPER);
    p.fill(5, 5, 2, 6, DIM);
    p.fill(9, 6, 3, 3, NEEDLE);
  });
  // The level is captured by value, since the loop variable is gone when the drawing runs; ARMOUR
  // has static lifetime and needs no capture.
  for (size_t level = 0; level < ARMOUR.size(); ++level)
    icons.emplace_back("armor_" + std::to_string(level), [level](Painter& p) { Armour(p, ARMOUR[level]); });
  icons.emplace_back("ouroboros", [](Painter& p) {
    // Two nested frames make a ring two pixels thick, and the brass head then covers its upper
    // right corner.
    p.frame(3, 3, 10, 10, GREEN);
    p.frame(4, 4, 8, 8, GREEN);
    p.fill(10, 3, 3, 3, BRASS);
  });
  icons.emplace_back("eye", [](Painter& p) {
    p.fill(2, 6, 12, 4, WHITE);
    p.fill(6, 5, 4, 6, IRIS);
    p.fill(7, 7, 2, 2, DARK);
  });
  icons.emplace_back("key", [](Painter& p) { Key(p, BRASS); });
  icons.emplace_back("compass", [](Painter& p) { Compass(p, BRASS, NEEDLE); });
  icons.emplace_back("compass_disabled", [](Painter& p) { Compass(p, DIM, DIM); });
  icons.emplace_back("arrow_down", [](Painter& p) {
    p.fill(7, 3, 2, 6, STEEL);
    p.fill(5, 9, 6, 2, STEEL);
    p.fill(6, 11, 4, 1, STEEL);
  });
  // The three arrow pieces share columns 7 and 8 at the edges where they meet: this one leaves
  // through the bottom row, the middle one spans all 16 rows and the bottom one enters at row 0.
  // Stacked without gaps they form one line, so a sideways shift in one piece has to be made in
  // all three.
  icons.emplace_back("arrow_top", [](Painter& p) {
    p.fill(7, 7, 9, 2, STEEL);
    p.fill(7, 7, 2, 9, STEEL);
  });
  icons.emplace_back("arrow_middle", [](Painter& p) { p.fill(7, 0, 2, 16, STEEL); });
  icons.emplace_back("arrow_bottom", [](Painter& p) {
    p.fill(7, 0, 2, 9, STEEL);
    p.fill(7, 7, 6, 2, STEEL);
    p.fill(11, 5, 2, 6, STEEL);
  });
}

void AddInventoryPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  // These keys share one shape and differ only in colour. The backslashes belong to the resource
  // names and are doubled for the C++ strings.
  AddStill("RESOURCES\\GRAVEYARD\\GRAVEYARD-KEY-16X16", Drawn(Key, STONE_LIGHT), atlas, pack);
  AddStill("RESOURCES\\BONE-CHURCH\\BONE-KEY-16X16", Drawn(Key, BONE), atlas, pack);
  // The other keys a save can hold (the console's story checkpoints hand them all out).
  AddStill("RESOURCES\\TOWN\\KEY-16X16", Drawn(Key, BRASS), atlas, pack);
  AddStill("RESOURCES\\DUSKSPIRE\\DUSKSPIRE-GATE-KEY-16X16", Drawn(Key, STEEL), atlas, pack);
  AddStill("RESOURCES\\VOZADIDER\\DARK-MINE-KEY-16X16", Drawn(Key, STONE), atlas, pack);
  AddStill("RESOURCES\\VOZADIDER\\MINE-KEY-16X16", Drawn(Key, STONE_LIGHT), atlas, pack);
  AddStill("RESOURCES\\DJUNGLE\\DEEP_JUNGLE_KEY1_16X16", Drawn(Key, BONE), atlas, pack);
  // This sheet and the next name their frames "hue_0" and "gargoyle_key" instead of "default", so
  // AddStill can't make them.
  Sheet gargoyle;
  gargoyle.addFrame("hue_0", Drawn(Key, STONE));
  AddSheet("RESOURCES\\VOZADIDER\\GARGOYLE-KEY-16X16", gargoyle, atlas, pack);
  Sheet shopKey;
  shopKey.addFrame("gargoyle_key", Drawn(Key, STONE_LIGHT));
  AddSheet("RESOURCES\\GUI\\SHOP-ITEMS-16X16", shopKey, atlas, pack);

  Sheet pedestal;
  Content::Image picture = Content::Image::Filled(16, 16, 0, 0, 0, 0);
  Painter painter(picture);
  // Foot, column, cap and a brass piece on top, together reaching from row 15 up to row 0. All of
  // it is painted before the picture goes to the sheet.
  painter.fill(2, 12, 12, 4, STONE);
  painter.fill(5, 4, 6, 8, STONE);
  painter.fill(3, 2, 10, 2, STONE_LIGHT);
  painter.fill(7, 0, 2, 2, BRASS);
  pedestal.addFrame("default", picture);
  // Unlike the keys above, the pedestal's sheet carries a property with its object type and
  // script. Both names come from the header, so other code can refer to the same resource and
  // script.
  SurfaceProperty property;
  property.type = 44;
  property.resolve = false;
  property.script = PEDESTAL_SCRIPT;
  AddSheet(PEDESTAL, pedestal, property, atlas, pack);
}

// Appends to whatever rows are already there and does not look for a key that exists. Both lists
// grow by the same keys in the same order.
void AddInventoryTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  for (const InventoryText& text : TEXTS) {
    english.emplace_back(text.key, text.english);
    swedish.emplace_back(text.key, text.swedish);
  }
}

} // namespace Velkor::Sample
