/*
 * Supplies what the end of the game shows: item icons, the bun, the end stone, the wording of the
 * credits and death hints, and two rooms with their map entries. Each drawing is a plain function
 * that paints on a Painter; Icon gives it a clear canvas and returns the picture, which then goes
 * into the atlas and pack. The shrine is joined to the rest of the game by a pair of gates, one
 * placed in a caller's room by PlaceEndShrineGate and one leading back, placed by WriteEndRooms.
 * The two only match if the caller passes the room that holds the first gate as the return level.
 */
#include "samplecontent/creditscontent.h"

#include "content/levelwriter.h"
#include "samplecontent/gamedata.h"
#include "samplecontent/painter.h"
#include "samplecontent/pictures.h"
#include "samplecontent/sheet.h"
#include "samplecontent/tradecontent.h"
#include "samplecontent/traversal.h"
#include "samplecontent/walledroom.h"

#include <functional>

namespace Velkor::Sample {

namespace {

// Default canvas side and the frame size of every icon sheet here. The drawings use literal
// coordinates made for 32 pixels and do not scale with it.
constexpr int ICON = 32;
constexpr int SCRIPTED_OBJECT = 44;

// Alpha zero, so whatever a drawing leaves unpainted stays see-through.
const Rgba CLEAR{0, 0, 0, 0};
const Rgba INK{28, 22, 34, 255};
// Each icon its own main colour, none shared with another screen's tests.
const Rgba BOOK_COVER{148, 40, 112, 255};
const Rgba PAGE{238, 230, 200, 255};
const Rgba BOTTLE_GLASS{186, 222, 236, 255};
const Rgba POTION{52, 178, 88, 255};
const Rgba MAP_PAPER{214, 190, 130, 255};
const Rgba MAP_LINE{120, 60, 30, 255};
const Rgba ARROW_SHAFT{130, 96, 60, 255};
const Rgba ARROW_HEAD{196, 204, 214, 255};
const Rgba SERPENT{36, 120, 170, 255};
const Rgba HEART{232, 64, 104, 255};
const Rgba BULLET{176, 176, 60, 255};
const Rgba BUN{198, 130, 64, 255};
const Rgba ICING{250, 242, 228, 255};
const Rgba STONE{112, 118, 140, 255};
const Rgba GLOW{250, 220, 120, 255};
const Rgba CORK{104, 70, 40, 255};
const Rgba MAP_MARK{200, 30, 30, 255};
const Rgba ARROW_MARK{90, 200, 120, 255};
const Rgba SERPENT_EYE{240, 240, 90, 255};
const Rgba HEART_SPARK{255, 236, 160, 255};
const Rgba BULLET_TIP{150, 150, 170, 255};
const Rgba BULLET_MARK{90, 120, 220, 255};

// Runs the drawing once, before returning, so the callback is not kept and may be a temporary. An
// empty function would throw std::bad_function_call. The size must suit the drawing's fixed
// coordinates; only the end stone asks for another than the default.
Content::Image Icon(const std::function<void(Painter&)>& draw, int width = ICON, int height = ICON) {
  Content::Image picture = Content::Image::Filled(width, height, CLEAR.r, CLEAR.g, CLEAR.b, CLEAR.a);
  Painter painter(picture);
  draw(painter);
  return picture;
}

void Book(Painter& p) {
  p.fill(6, 4, 20, 24, BOOK_COVER);
  // The page edge overlaps the cover by two columns, 24 and 25, so it has to be painted after it.
  // The outline is 22 wide rather than 20 to take in both cover and pages.
  p.fill(24, 6, 4, 22, PAGE);
  p.fill(10, 10, 10, 3, PAGE);
  p.frame(6, 4, 22, 24, INK);
}

void Bottle(Painter& p) {
  p.fill(13, 3, 6, 5, CORK);
  p.fill(9, 8, 14, 20, BOTTLE_GLASS);
  // The potion starts at row 15 while the glass starts at row 8, which leaves the bottle partly
  // empty. It keeps one pixel inside the glass on the sides and bottom, so the outline does not
  // cut into it.
  p.fill(10, 15, 12, 12, POTION);
  p.frame(9, 8, 14, 20, INK);
}

void MapPiece(Painter& p) {
  p.fill(4, 6, 24, 20, MAP_PAPER);
  // The remainder scatters the dashes without a table: x 6, 9, 12 and 15 give rows 13, 16, 14 and
  // 12. The seventh and last, at x 24, ends at column 25, inside the paper's edge at 27.
  for (int x = 6; x < 26; x += 3) p.fill(x, 12 + (x % 5), 2, 2, MAP_LINE);
  // The dashes reach no lower than row 17, so the mark at row 18 stays clear of them.
  p.fill(20, 18, 3, 3, MAP_MARK);
  p.frame(4, 6, 24, 20, MAP_LINE);
}

void ArrowUpgrade(Painter& p) {
  // Climbs one pixel for each pixel to the right, from (6, 25) to (25, 6). Squares two pixels wide
  // overlap at the corners, which keeps the slanting line unbroken.
  for (int i = 0; i < 20; ++i) p.fill(6 + i, 25 - i, 2, 2, ARROW_SHAFT);
  // Painted after the shaft so that it covers the shaft's upper end.
  p.fill(22, 5, 6, 6, ARROW_HEAD);
  p.fill(4, 22, 5, 5, ARROW_MARK);
}

void Ouroboros(Painter& p) {
  // Three frames, each one pixel further in and two pixels smaller, make a ring three pixels thick
  // and leave the middle clear.
  p.frame(6, 6, 20, 20, SERPENT);
  p.frame(7, 7, 18, 18, SERPENT);
  p.frame(8, 8, 16, 16, SERPENT);
  // Comes last because it lies over the ring's top right corner.
  p.fill(22, 6, 4, 4, SERPENT_EYE);
}

void HeartUp(Painter& p) {
  p.fill(7, 8, 8, 6, HEART);
  p.fill(17, 8, 8, 6, HEART);
  // Each row starts one pixel further right and is two narrower: row 13 is 20 wide from x 6, and
  // row 22 is 2 wide from x 15. An eleventh row would have width zero, so the bound of 10 belongs
  // to the starting width of 20.
  for (int y = 0; y < 10; ++y) p.fill(6 + y, 13 + y, 20 - 2 * y, 1, HEART);
  p.fill(14, 2, 4, 5, HEART_SPARK);
}

void BulletUpgrade(Painter& p) {
  p.fill(12, 6, 8, 20, BULLET);
  p.fill(13, 3, 6, 3, BULLET_TIP);
  p.frame(12, 6, 8, 20, INK);
  // The same corner and size as the mark on the arrow upgrade, in another colour, so the two
  // upgrades read as a pair.
  p.fill(4, 22, 5, 5, BULLET_MARK);
}

void Bun(Painter& p) {
  p.fill(5, 10, 22, 16, BUN);
  p.fill(8, 7, 16, 4, BUN);
  // Three strips step right and down while they shrink: x 9, 14 and 19 at rows 12, 15 and 18, with
  // widths 8, 6 and 4.
  for (int i = 0; i < 3; ++i) p.fill(9 + 5 * i, 12 + 3 * i, 8 - 2 * i, 2, ICING);
}

// Needs the canvas 48 pixels high, as the body runs from row 8 to row 47. The top block overlaps
// the body by two rows so that no gap shows between them.
void EndStone(Painter& p) {
  p.fill(4, 8, 24, 40, STONE);
  p.fill(8, 2, 16, 8, STONE);
  p.fill(12, 18, 8, 12, GLOW);
  p.frame(4, 8, 24, 40, INK);
}

// Makes a sheet of a single frame under the given track. Icon is called with its default size,
// which has to equal the frame size set here, so a drawing of another size cannot go through this
// helper.
void AddIcon(const std::string& name, const std::string& track, const std::function<void(Painter&)>& draw,
             AtlasBuilder& atlas, Content::ResourcePack& pack) {
  Sheet sheet;
  sheet.frameWidth = ICON;
  sheet.frameHeight = ICON;
  sheet.addFrame(track, Icon(draw));
  AddSheet(name, sheet, atlas, pack);
}

// Holds one key with both wordings side by side, so a text cannot be added in one language only.
// The pointers refer to string literals, which last for the whole run.
struct Wording {
  const char* key;
  const char* english;
  const char* swedish;
};

// Each placeholder in an English text appears in the Swedish one with the same spelling, though
// its place in the sentence may differ. In the collection rate the doubled sign is the end of
// %rate% followed by a percent sign to be shown. Hints with one button use %button%, those with
// several number them from %button1%. The hint keys run from 1 to 45 without a gap.
const Wording TEXTS[] = {
    {"main-menu.credits.by-quorv", "A game by Thornwhistle", "Ett spel av Thornwhistle"},
    {"main-menu.credits.programming", "Programming", "Programmering"},
    {"main-menu.credits.music-and-sfx", "Music and sound", "Musik och ljud"},
    {"main-menu.credits.sprite-artists", "Sprite art", "Spritegrafik"},
    {"main-menu.credits.additional-sprites", "Additional sprites", "Ytterligare sprites"},
    {"main-menu.credits.concept-art", "Concept art", "Konceptkonst"},
    {"main-menu.credits.marketing-and-operations", "Marketing and operations", "Marknadsföring och drift"},
    {"main-menu.credits.translation", "Translation", "Översättning"},
    {"main-menu.credits.beta-testers", "Beta testers", "Betatestare"},
    {"main-menu.credits.open-source", "Open source", "Öppen källkod"},
    {"credits.item_collection_rate", "Items collected: %rate%%", "Samlade föremål: %rate%%"},
    {"credits.number_of_deaths", "Deaths: %deaths%", "Dödsfall: %deaths%"},
    {"credits.rooms_explored", "Rooms explored: %count%", "Utforskade rum: %count%"},
    {"credits.thanks_for_playing", "Thank you for playing!", "Tack för att du spelade!"},
    {"credits.button_help", "%button% Continue", "%button% Fortsätt"},
    {"credits.cinnamon_bun", "A warm cinnamon bun\nfor a dear friend", "En varm kanelbulle\ntill en kär vän"},
    {"credits.rank_and_title", "~ Rank and title ~", "~ Rang och titel ~"},
    {"credits.rank_text", "%name% the %adj% %rank%", "%name%, %adj% %rank%"},
    {"credits.adj.invincible", "Invincible", "oövervinnelig"},
    {"credits.adj.classic", "Steadfast", "ståndaktig"},
    {"credits.adj.undefeated", "Unbroken", "obruten"},
    {"credits.adj.resolute", "Resolute", "beslutsam"},
    {"credits.adj.cautious", "Cautious", "försiktig"},
    {"credits.adj.impetuous", "Impetuous", "obetänksam"},
    {"credits.adj.rash", "Rash", "dumdristig"},
    {"credits.adj.careless", "Careless", "vårdslös"},
    {"credits.adj.suicidal", "Reckless", "hänsynslös"},
    {"credits.rank.hater_of_items", "Shunner of Trinkets", "trinketsskyggare"},
    {"credits.rank.ignoramus", "Passer-by", "förbipasserande"},
    {"credits.rank.item_dodger", "Loot Dodger", "bytesundvikare"},
    {"credits.rank.amateur_collector", "Amateur Collector", "amatörsamlare"},
    {"credits.rank.collector", "Collector", "samlare"},
    {"credits.rank.item_seeker", "Seeker", "sökare"},
    {"credits.rank.hawkeye", "Sharp Eye", "skarpöga"},
    {"credits.rank.explorer", "Explorer", "upptäcktsresande"},
    {"credits.rank.serious_explorer", "Seasoned Explorer", "van upptäcktsresande"},
    {"credits.rank.expert_explorer", "Master Explorer", "mästerupptäckare"},
    {"credits.rank.perfect_explorer", "Keeper of the Spire", "spirans väktare"},
    // The death screen's hints.
    {"hints.hint-1", "%button% opens the map of the rooms you have found.", "%button% öppnar kartan över rummen du har hittat."},
    {"hints.hint-2", "Gold you carry is partly lost when you fall.", "En del av guldet du bär går förlorat när du faller."},
    {"hints.hint-3", "Lanterns mark the way back to safety.", "Lyktor visar vägen tillbaka i trygghet."},
    {"hints.hint-4", "Checkpoints keep your progress.", "Kontrollpunkter sparar dina framsteg."},
    {"hints.hint-5", "Some walls sound hollow when struck.", "Vissa väggar låter ihåliga när man slår på dem."},
    {"hints.hint-6", "Spikes forgive no one. Jump over them.", "Spikar förlåter ingen. Hoppa över dem."},
    {"hints.hint-7", "Talk to everyone twice. Some have more to say.", "Tala med alla två gånger. Några har mer att säga."},
    {"hints.hint-8", "The merchant keeps your gold safe in the bank.", "Handlaren förvarar ditt guld tryggt på banken."},
    {"hints.hint-9", "Enemies tell you before they strike. Watch them.", "Fiender varnar innan de slår. Håll ögonen på dem."},
    {"hints.hint-10", "Hold down and press %button% in the air to strike downward.", "Håll nedåt och tryck %button% i luften för att slå nedåt."},
    {"hints.hint-11", "A healer mends what a bottle cannot.", "En helare lagar det en flaska inte kan."},
    {"hints.hint-12", "Map pieces fill in the rooms you have not seen.", "Kartbitar fyller i rummen du inte har sett."},
    {"hints.hint-13", "Rest a moment. The spire is patient.", "Vila en stund. Spiran har tålamod."},
    {"hints.hint-14", "Every heart you find makes the next fall less likely.", "Varje hjärta du hittar gör nästa fall mindre troligt."},
    {"hints.hint-15", "%button% drinks from a healing bottle.", "%button% dricker ur en läkande flaska."},
    {"hints.hint-16", "Hold %button% longer to jump higher.", "Håll %button% längre för att hoppa högre."},
    {"hints.hint-17", "Lost? %button% shows the map.", "Vilse? %button% visar kartan."},
    {"hints.hint-18", "The town lies beyond the eastern gate.", "Staden ligger bortom den östra porten."},
    {"hints.hint-19", "On the map, %button% shows the other layer of rooms.", "På kartan visar %button% rummen i ett annat lager."},
    {"hints.hint-20", "%button1% strikes, press %button2% again to strike twice.", "%button1% slår, tryck %button2% igen för att slå två gånger."},
    {"hints.hint-21", "%button1% raises the shield, %button2% uses the item.", "%button1% höjer skölden, %button2% använder föremålet."},
    {"hints.hint-22", "The apparatus needs ammunition. Wells refill it.", "Apparaten behöver ammunition. Källor fyller på den."},
    {"hints.hint-23", "%button1% opens the menu with your items, %button2% and %button3% switch the one in hand.", "%button1% öppnar menyn med dina föremål, %button2% och %button3% byter det du håller i."},
    {"hints.hint-24", "Some switches answer only to a shot.", "Vissa brytare svarar bara på ett skott."},
    {"hints.hint-25", "The square's well heals you for free.", "Torgets brunn läker dig gratis."},
    {"hints.hint-26", "Portal stones carry you between the places you know.", "Portalstenar bär dig mellan platser du känner."},
    {"hints.hint-27", "Townsfolk trade gossip for nothing.", "Stadsborna byter skvaller mot ingenting."},
    {"hints.hint-28", "The bank pays back what you leave in it.", "Banken betalar tillbaka det du lämnar där."},
    {"hints.hint-29", "The green mist wears you down. Keep moving.", "Den gröna dimman tär på dig. Fortsätt röra dig."},
    {"hints.hint-30", "Poisoned water is best jumped over.", "Förgiftat vatten hoppar man bäst över."},
    {"hints.hint-31", "The pavilion hides more than one way in.", "Paviljongen döljer mer än en ingång."},
    {"hints.hint-32", "What the necromancer raises falls again.", "Det nekromantikern väcker faller igen."},
    {"hints.hint-33", "Fire does not cross stone.", "Eld går inte över sten."},
    {"hints.hint-34", "The graves remember who disturbed them.", "Gravarna minns vem som störde dem."},
    {"hints.hint-35", "The gravedigger knows the old paths.", "Dödgrävaren känner de gamla stigarna."},
    {"hints.hint-36", "Bring a lantern to the lower crypts.", "Ta med en lykta till de nedre kryptorna."},
    {"hints.hint-37", "The bells answer to a strike.", "Klockorna svarar på ett slag."},
    {"hints.hint-38", "Bone gives way where marble does not.", "Ben ger vika där marmor inte gör det."},
    {"hints.hint-39", "The choir sings from above. Look up.", "Kören sjunger uppifrån. Titta upp."},
    {"hints.hint-40", "Vines grow back. Cut and run.", "Rankor växer tillbaka. Hugg och spring."},
    {"hints.hint-41", "Charms change how you fight. Try them all.", "Amuletter ändrar hur du strider. Pröva alla."},
    {"hints.hint-42", "Some blocks crack under %button%: gems may hide inside.", "Vissa block spricker av %button%: ädelstenar kan gömma sig där."},
    {"hints.hint-43", "Someone in town has lost something.", "Någon i staden har tappat något."},
    {"hints.hint-44", "The shield turns blows but not spikes.", "Skölden tar emot slag men inte spikar."},
    {"hints.hint-45", "Hold %button% to keep the shield up.", "Håll %button% för att hålla skölden uppe."},
};

} // namespace

void AddCreditsPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  // The resource names follow no single pattern of hyphens and underscores. Keep them to the
  // letter, as a tidied spelling would be a different name.
  AddIcon("RESOURCES\\INVENTORIAL\\BOOK-32X32", "default", Book, atlas, pack);
  AddIcon("RESOURCES\\INVENTORIAL\\BOTTLE_32X32", "default", Bottle, atlas, pack);
  // The augment icon comes with the augmentations page's pictures.
  AddIcon("RESOURCES\\INVENTORIAL\\MAP_PIECE_32X32", "default", MapPiece, atlas, pack);
  AddIcon("RESOURCES\\INVENTORIAL\\UPGRADE_ARROW", "default", ArrowUpgrade, atlas, pack);
  AddIcon("RESOURCES\\INVENTORIAL\\OUROBOROS_32X32", "default", Ouroboros, atlas, pack);
  AddIcon("RESOURCES\\INVENTORIAL\\HEART_UP32X32", "default", HeartUp, atlas, pack);
  AddIcon("RESOURCES\\INVENTORIAL\\UPGRADE_BULLET", "default", BulletUpgrade, atlas, pack);
  // Added as a plain picture with no track name, unlike the icons above.
  AddPicture("RESOURCES\\SPECIAL\\BUN-32X32", Icon(Bun), atlas, pack);
  // The end stone cannot use AddIcon, since its frame is taller than an icon and it carries a
  // surface property that AddIcon has no parameter for.
  Sheet stone;
  stone.frameWidth = ICON;
  // Three cells of 16 pixels, 48 in all. The height passed to Icon on the next line must be the
  // same, and the shrine places the stone at 2 x 3 cells to match.
  stone.frameHeight = 3 * 16;
  stone.addFrame("default", Icon(EndStone, ICON, 3 * 16));
  SurfaceProperty figure;
  figure.type = SCRIPTED_OBJECT;
  figure.resolve = false;
  // The script comes with the picture's property, so placing the stone in a room needs no script
  // setting there.
  figure.script = END_STONE_SCRIPT;
  AddSheet(END_STONE, stone, figure, atlas, pack);
}

// Adds a row to each list for every entry, in table order. Rows already in the lists are left
// alone and no check is made for a key that is there already.
void AddCreditsTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  for (const Wording& text : TEXTS) {
    english.emplace_back(text.key, text.english);
    swedish.emplace_back(text.key, text.swedish);
  }
}

// The caller owns the room and still has to write it. The position is the gate's place in that
// room, while the numbers set below are where the player arrives in the shrine.
void PlaceEndShrineGate(Content::LevelBuilder& room, float x, float y) {
  room.place(TOWN_GATE, x, y, 2, 3);
  // These calls name no object, so they must directly follow the place call they belong to. The
  // arrival point at x -8 is three columns right of the shrine's own gate at -11, which keeps the
  // player from landing on the way back.
  room.text("level", END_SHRINE_LEVEL).number("x", -8).number("y", -3);
}

// Writes both rooms under the root. The return level and position are only copied into the
// shrine's gate and are not checked here, so a wrong name would show up first when the gate is
// used.
void WriteEndRooms(const std::string& root, const std::string& returnLevel, float returnX, float returnY) {
  // The shrine: the gate back on the left, the end stone in the middle, and spikes before
  // the right wall, where a player may lose some of the gold carried.
  Content::LevelBuilder shrine = WalledRoom(END_SHRINE_LEVEL, -12, 12, -7, 7, 0);
  shrine.data.backgroundTrack = RoomMusic();
  shrine.place(TOWN_GATE, -11, -3, 2, 3);
  // Sets where the gate just placed leads, so it has to come before the end stone is placed.
  shrine.text("level", returnLevel).number("x", returnX).number("y", returnY);
  shrine.place(END_STONE, -2, -3, 2, 3);
  // Four traps, in columns 7 to 10. They lie beyond the end stone at x -2, so a player coming from
  // the gate reaches the stone without crossing them.
  for (int x = 7; x <= 10; ++x) shrine.place(SPIKE_TRAP, static_cast<float>(x), -5);
  Content::WriteLevel(root, shrine.data.levelName, 0, shrine.data);

  // Where the game goes on after the end credits: a quiet room of its own.
  Content::LevelBuilder ending = WalledRoom(ENDING_LEVEL, -12, 12, -7, 7, 7);
  // Nothing else is placed, so the room holds only what WalledRoom builds and has no gate out.
  ending.data.backgroundTrack = RoomMusic();
  Content::WriteLevel(root, ending.data.levelName, 0, ending.data);
}

// Works on one world's tree, not the list of worlds, and adds the rooms after those already there.
void AddEndRoomsToMap(boost::property_tree::ptree& world) {
  // In map units, a screen 40 x 24; the market spans x -40 to 0 at this height.
  float x = -80.0f;
  // The order decides the places: the shrine spans x -80 to -40 and so touches the market, and the
  // ending lies beyond it from -120 to -80.
  for (const std::string& level : {END_SHRINE_LEVEL, ENDING_LEVEL}) {
    boost::property_tree::ptree room;
    room.put("placement", 0);
    room.put("x", x);
    room.put("y", 24);
    room.put("width", 40);
    room.put("height", 24);
    // push_back takes the level name as it stands, whereas put would split it at any dot into
    // nested nodes.
    world.push_back({level, room});
    // The step equals the room's width, so the next room ends where this one begins. Change the
    // two together.
    x -= 40.0f;
  }
}

} // namespace Velkor::Sample
