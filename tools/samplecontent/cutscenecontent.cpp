/*
 * Paints one wide dusk landscape, cuts it into five slides and supplies the story's lines in
 * English and Swedish. A slide is built column by column, and a column's colours follow from its
 * position in the landscape alone, so neighbouring slides agree where they meet. Village, woods,
 * gate and spire stand at fixed landscape positions, from left to right. The texts take their keys
 * from their place in the table. Pictures and texts share no state, so the two public functions
 * can be called in either order.
 */
#include "samplecontent/cutscenecontent.h"

#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"

#include <cmath>
#include <string>

namespace Velkor::Sample {

namespace {

// The slide's size is also written out in the resource names, "_400X144", so a change here has to
// be made there too.
constexpr int SLIDE_W = 400;
constexpr int SLIDE_H = 144;
// The slides stand 24.9 cells apart: 398.4 pixels of the landscape each.
constexpr double SLIDE_STEP = 398.4;
// First row of the fields; buildings and trees are measured upwards from it, so their feet rest on
// row 99.
constexpr int HORIZON = 100;

const Rgba SKY_TOP{34, 20, 62, 255};
const Rgba SKY_LOW{214, 112, 70, 255};
const Rgba HILLS{58, 40, 76, 255};
const Rgba FIELDS{40, 64, 44, 255};
const Rgba STAR{250, 240, 200, 255};
const Rgba WINDOW{255, 200, 90, 255};
const Rgba STONE{26, 20, 36, 255};
const Rgba LAMP{255, 246, 170, 255};

// Height of the ridge above the horizon. The two waves add at most 16 either way, so it stays
// between 10 and 42 and the ridge runs between rows 58 and 90.
double Hill(double x) { return 26.0 + 10.0 * std::sin(x / 97.0) + 6.0 * std::sin(x / 31.0 + 1.3); }

// One pixel column of the whole landscape, at x pixels from its left end.
void Column(Painter& p, int column, double x) {
  for (int y = 0; y < SLIDE_H; ++y) {
    const double height = Hill(x);
    Rgba colour;
    if (y < HORIZON - height) {
      colour = Mix(SKY_TOP, SKY_LOW, double(y) / HORIZON);
      // The noise is asked at the landscape's whole pixel, not the slide's column, so a star in
      // the overlap falls on both slides: column 399 of the first and column 1 of the second
      // (399.4) both give 399.
      if (Noise(static_cast<int>(x), y, 41) > 0.996 && y < 60) colour = STAR;
    } else if (y < HORIZON) {
      colour = HILLS;
    } else {
      // Dividing the position makes patches 3 pixels wide and 2 high instead of single-pixel
      // grain.
      colour = Mix(FIELDS, STONE, Noise(static_cast<int>(x) / 3, y / 2, 43) * 0.5);
    }
    p.put(column, y, colour);
  }
  // The scenery is tested against whole pixels and painted after the background, which it covers.
  const int gx = static_cast<int>(x);
  // The village with its lit windows, the woods, the gate and the spire with its lamp.
  if (gx > 120 && gx < 300 && gx % 24 < 14) {
    // Houses are 14 columns wide and repeat every 24. The limits trim the outer two: the first
    // starts at 121 instead of 120, the last ends at 299 instead of 301.
    p.fill(column, HORIZON - 14, 1, 14, STONE);
    // Columns 5 to 8 of a house, painted over its wall.
    if (gx % 24 > 4 && gx % 24 < 9) p.fill(column, HORIZON - 9, 1, 3, WINDOW);
  }
  if (gx > 760 && gx < 1160) {
    // Seven neighbouring columns share one noise value and so one height, which gives blocky
    // treetops instead of single spikes.
    const int tree = 18 + static_cast<int>(Noise(gx / 7, 0, 47) * 20);
    p.fill(column, HORIZON - tree, 1, tree, Mix(STONE, FIELDS, 0.3));
  }
  // Two pillars of 11 columns each; the lintel below fills columns 1302 to 1330, exactly the gap
  // between them.
  if ((gx > 1290 && gx < 1302) || (gx > 1330 && gx < 1342)) p.fill(column, HORIZON - 46, 1, 46, STONE);
  if (gx >= 1302 && gx <= 1330) p.fill(column, HORIZON - 46, 1, 6, STONE);
  if (gx > 1700 && gx < 1740) {
    // Falls by one for every two columns away from the middle at 1720, and each step lowers the
    // spire's top by three rows. In the middle the top is row 4 and the height 96; at 1739 half is
    // 11, the top row 31 and the height 69. What the top loses the height loses too, so the foot
    // stays on the horizon.
    const int half = 20 - std::abs(gx - 1720) / 2;
    p.fill(column, HORIZON - 96 + (20 - half) * 3, 1, 96 - (20 - half) * 3, STONE);
    // Five columns, rows 8 to 13. At its outer columns the spire's top is row 7, so the lamp has
    // stone all round; it must be painted after the spire.
    if (std::abs(gx - 1720) < 3) p.fill(column, 8, 1, 6, LAMP);
  }
}

// Slides are numbered from 0 at the landscape's left end. One is 400 pixels wide but the next
// starts 398.4 further on, so they share a strip of 1.6 pixels.
Content::Image Slide(int index) {
  Content::Image picture = Content::Image::Filled(SLIDE_W, SLIDE_H, 0, 0, 0, 255);
  Painter p(picture);
  for (int x = 0; x < SLIDE_W; ++x) Column(p, x, index * SLIDE_STEP + x);
  return picture;
}

struct Wording {
  const char* english;
  const char* swedish;
};

// The order is part of the data: a line's place, counted from 1, becomes its key. Inserting or
// moving a line renumbers those after it, in both languages at once.
const Wording LINES[] = {
    {"Book One", "Bok ett"},
    {"The Lamp at the Top of the Spire", "Lampan högst upp i tornet"},
    {"Long ago the valley lived by one light.", "För länge sedan levde dalen av ett ljus."},
    {"It burned at the top of the spire each dusk.", "Det brann högst upp i tornet varje skymning."},
    {"The lamp-keepers climbed its stairs nightly,", "Lampväktarna klättrade i trapporna varje natt,"},
    {"and the fields grew green in its glow.", "och fälten grönskade i dess sken."},
    {"Traders crossed the hills to see it.", "Handlare kom över kullarna för att se det."},
    {"They named the valley after the spire.", "De gav dalen tornets namn."},
    {"But one autumn the keepers did not return.", "Men en höst kom väktarna inte tillbaka."},
    {"The stairs fell silent,", "Trapporna tystnade,"},
    {"and the lamp burned lower every night.", "och lampan brann lägre för varje natt."},
    {"Mist crept down from the northern peaks.", "Dimma kröp ner från de norra topparna."},
    {"With it came creatures no one had named.", "Med den kom varelser som ingen hade namn på."},
    {"The villagers barred their doors at dusk", "Byborna bommade sina dörrar i skymningen"},
    {"and waited for a light that never came.", "och väntade på ett ljus som aldrig kom."},
    {"Years passed. The spire became a tale", "Åren gick. Tornet blev en saga"},
    {"told to children who would not sleep.", "för barn som inte ville sova."},
    {"Few believed the lamp had ever burned.", "Få trodde att lampan någonsin hade brunnit."},
    {"Yet in a hut at the foot of the hills", "Men i en stuga vid kullarnas fot"},
    {"an old weaver kept a keeper's key.", "gömde en gammal väverska en väktarnyckel."},
    {"She had found it in the snow as a girl.", "Hon hittade den i snön som flicka."},
    {"She had never dared to climb.", "Hon vågade aldrig klättra."},
    {"When the mist reached her door at last,", "När dimman till sist nådde hennes dörr"},
    {"she gave the key to the one who stayed", "gav hon nyckeln till den som stannade"},
    {"to mend her roof each spring.", "för att laga hennes tak varje vår."},
    {"\"The lamp is not dead,\" she said.", "\"Lampan är inte död\", sade hon."},
    {"\"It waits for someone to carry it up.\"", "\"Den väntar på någon som bär den upp.\""},
    {"\"The stairs are long, the halls are dark.\"", "\"Trapporna är långa, salarna mörka.\""},
    {"\"Take my lantern and go before the frost.\"", "\"Ta min lykta och gå före frosten.\""},
    {"So you set out at dawn with the key,", "Så du gav dig av i gryningen med nyckeln,"},
    {"past the last farms and the broken bridge,", "förbi de sista gårdarna och den trasiga bron,"},
    {"into the woods where the paths turn back.", "in i skogen där stigarna vänder."},
    {"Creatures watched you from the ferns.", "Varelser såg på dig ur ormbunkarna."},
    {"Some were only curious.", "Några var bara nyfikna."},
    {"Some were not.", "Några var det inte."},
    {"At the ruined gate stood a stone keeper,", "Vid den raserade porten stod en väktare av sten,"},
    {"worn smooth by a hundred winters.", "sliten slät av hundra vintrar."},
    {"It did not move, but it remembered.", "Den rörde sig inte, men den mindes."},
    {"\"Many climbed,\" it said. \"Few came down.\"", "\"Många klättrade\", sade den. \"Få kom ner.\""},
    {"\"The spire tries those who climb it.\"", "\"Tornet prövar dem som klättrar.\""},
    {"\"It asks what you will leave behind.\"", "\"Det frågar vad du lämnar bakom dig.\""},
    {"You looked back once at the valley,", "Du såg en gång tillbaka mot dalen,"},
    {"at the chimney smoke in the mist,", "mot röken från skorstenarna i dimman,"},
    {"and turned toward the stairs.", "och vände dig mot trapporna."},
    {"Above you the lamp flickered,", "Ovanför dig fladdrade lampan,"},
    {"a spark against the falling dark,", "en gnista mot det fallande mörkret,"},
    {"as if it had waited for you.", "som om den hade väntat på dig."},
    {"The climb begins.", "Klättringen börjar."},
    {"End of Book One", "Slut på bok ett"},
    {"%button1% skip    %button2% faster", "%button1% hoppa över    %button2% snabbare"},
};

// Stops the build when a line is added or dropped, since the last key, the button prompt's, would
// move with the count.
static_assert(sizeof(LINES) / sizeof(LINES[0]) == 50, "the story has fifty lines");

} // namespace

void AddCutscenePictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  // Letters run from left to right through the landscape: A starts at pixel 0 and E, the one with
  // the spire, at 1593.6.
  const char letters[] = {'A', 'B', 'C', 'D', 'E'};
  for (int i = 0; i < 5; ++i)
    AddPicture(std::string("RESOURCES\\CUTSCENE\\CUTSCENE_") + letters[i] + "_400X144", Slide(i), atlas, pack);
}

void AddCutsceneTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  int n = 0;
  for (const Wording& line : LINES) {
    // Counted up before use, so the first key is "cutscene.book_1-1" and the last
    // "cutscene.book_1-50". Both languages get the same key.
    const std::string key = "cutscene.book_1-" + std::to_string(++n);
    english.emplace_back(key, line.english);
    swedish.emplace_back(key, line.swedish);
  }
}

} // namespace Velkor::Sample
