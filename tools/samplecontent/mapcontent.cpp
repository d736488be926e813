/*
 * Provides the sample game's map: pictures for room colours, icons and markers, the areas and
 * rooms of the world data, and their English and Swedish texts. The four Add functions can be
 * called separately, and each adds to what the caller passes in. Areas keeps two of them in step:
 * AddMapAreas writes "area." plus a key as the name, and AddMapTexts supplies the text under that
 * same key. Rooms are listed apart from the areas, in OtherRooms and ARDUR_ROOM.
 */
#include "samplecontent/mapcontent.h"

#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"
#include "worlddata/mapkeys.h"
#include "worlddata/colormap.h"

#include <array>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace Velkor::Sample {

namespace {

using boost::property_tree::ptree;

constexpr int TILE = 16;
const Rgba CLEAR{0, 0, 0, 0};
const Rgba INK{24, 18, 30, 255};
const Rgba IVORY{244, 236, 214, 255};
const Rgba GOLD{222, 176, 92, 255};
const Rgba EMBER{230, 96, 40, 255};
const Rgba CRIMSON{204, 40, 56, 255};
const Rgba AZURE{70, 150, 240, 255};
const Rgba JADE{60, 200, 140, 255};
const Rgba OAK{130, 84, 44, 255};
const Rgba IRON{90, 96, 110, 255};

Content::Image Blank() { return Content::Image::Filled(TILE, TILE, 0, 0, 0, 0); }

// A cross with an open middle, outlined dark so it shows over any room colour.
Content::Image Crosshair() {
  Content::Image picture = Blank();
  Painter p(picture);
  // Each entry is the x, y, width and height of one arm. The first spells out its type so that the
  // braced list has an element type to deduce. An arm is drawn one pixel larger on all sides in
  // ink, then in ivory: the upper one covers columns 7 to 8 and rows 1 to 5, its rim columns 6 to
  // 9 and rows 0 to 6. The 2 x 2 pixels in the middle stay clear.
  for (const auto& [x, y, w, h] : {std::array<int, 4>{7, 1, 2, 5}, {7, 10, 2, 5}, {1, 7, 5, 2}, {10, 7, 5, 2}}) {
    p.fill(x - 1, y - 1, w + 2, h + 2, INK);
    p.fill(x, y, w, h, IVORY);
  }
  return picture;
}

// A bracket whose corner is the tile's middle: its arms run along the two edges of a room
// that meet in that corner (right and down for the upper left one).
Content::Image Corner(bool left, bool up) {
  Content::Image picture = Blank();
  Painter p(picture);
  // Both arms are seven pixels long and cross at pixels 7 and 8 of each axis. For the upper left
  // corner they run from 7 to 13, rightwards and downwards; for a right or lower corner the arm
  // concerned runs from 2 to 8 instead.
  p.fill(left ? 7 : 2, 7, 7, 2, GOLD);
  p.fill(7, up ? 7 : 2, 2, 7, GOLD);
  return picture;
}

Sheet Corners() {
  Sheet sheet;
  sheet.addFrame("ul", Corner(true, true));
  sheet.addFrame("ur", Corner(false, true));
  sheet.addFrame("ll", Corner(true, false));
  sheet.addFrame("lr", Corner(false, false));
  return sheet;
}

// Runs the drawing on a clear tile and wraps the result as the sheet's only frame, "default". The
// drawing has to finish before the move, because the painter works on the very picture that is
// moved away.
Sheet Icon(const std::function<void(Painter&)>& draw) {
  Content::Image frame = Blank();
  Painter painter(frame);
  draw(painter);
  Sheet sheet;
  sheet.addFrame("default", std::move(frame));
  return sheet;
}

// A small door on the tile's bottom edge: the map stands the tile on the door's point, and
// the legend lifts the door tile more than half a cell over the other icons, which this
// brings back level with its caption.
Content::Image Door(bool open) {
  Content::Image picture = Blank();
  Painter p(picture);
  // The ink forms a rim at the top and sides only: the inner part runs down to row 15, so the door
  // meets the tile's edge without a sill.
  p.fill(5, 9, 6, 7, INK);
  if (open) {
    p.fill(6, 10, 4, 6, Rgba{250, 214, 120, 255});
    p.fill(6, 10, 1, 6, OAK);
  } else {
    p.fill(6, 10, 4, 6, OAK);
    p.fill(8, 12, 1, 1, GOLD);
  }
  return picture;
}

Sheet Doors() {
  Sheet sheet;
  sheet.addFrame("closed", Door(false));
  sheet.addFrame("opened", Door(true));
  return sheet;
}

// The lobes leave columns 7 and 8 free, the band below joins them, and the loop narrows by two
// pixels a row, from 10 wide at row 9 to 2 wide at row 13.
void Heart(Painter& p, const Rgba& colour) {
  p.fill(3, 4, 4, 4, colour);
  p.fill(9, 4, 4, 4, colour);
  p.fill(2, 6, 12, 3, colour);
  for (int row = 0; row < 5; ++row) p.fill(3 + row, 9 + row, 10 - 2 * row, 1, colour);
}

// An area's look on the map: its name and the two palette colours. Map colours are those
// whose brightening for used portals the palette also has. The spire's own area, where
// the game starts, is configured with the start room.
struct Area {
  // The key names the area in the world data and, after "area.", its text. The last three members
  // have defaults that an entry may leave out, but values fill the members in order: "town-1" has
  // to spell out world 0 to reach town.
  const char* key;
  const char* english;
  const char* swedish;
  Color color, highlight;
  int world = 0;
  bool town = false;
  bool disconnected = false;
};

const Color TEAL(0, 136, 136), GREEN(0, 168, 68), MAGENTA(216, 0, 204), BLUE(0, 120, 248), OCHRE(172, 124, 0),
    DEEP_BLUE(0, 0, 252), DARK_GREEN(0, 88, 0), DARK_RED(168, 16, 0), ORANGE(248, 56, 0), SAND(248, 216, 120),
    PERIWINKLE(104, 136, 252), VIOLET(38, 22, 105), PURPLE(104, 68, 252);

const std::vector<Area>& Areas() {
  static const std::vector<Area> areas = {
      {"town-1", "Lanternwick", "Lyktvik", OCHRE, Color(252, 224, 168), 0, true},
      {"shade", "The Shade", "Skuggan", PURPLE, Color(216, 184, 248)},
      {"poison", "Venom Marsh", "Giftkärret", GREEN, Color(184, 248, 24)},
      {"necromancer", "Bonewright's Keep", "Benvrårens borg", MAGENTA, Color(248, 184, 248)},
      {"sewers", "Undercourse", "Kulvertarna", DARK_GREEN, Color(184, 248, 184)},
      {"graveyard", "Quiet Acre", "Tysta åkern", PERIWINKLE, Color(184, 184, 248)},
      {"bone-church", "Ossuary Chapel", "Benhuskapellet", SAND, Color(255, 255, 255)},
      {"djungle", "Greenhollow", "Grönsänkan", GREEN, Color(216, 248, 120)},
      {"deep-jungle", "The Tangle", "Snårskogen", DARK_GREEN, Color(184, 248, 216)},
      {"blue-haven", "Bluewater Haven", "Blåvattenhamnen", BLUE, Color(164, 228, 252)},
      {"sunken", "Drowned Halls", "De dränkta salarna", TEAL, Color(0, 252, 252)},
      {"icepeak", "Rimecrest", "Rimfrostkammen", PERIWINKLE, Color(248, 248, 248)},
      {"vozadider", "Stormreach", "Stormnäset", DEEP_BLUE, Color(60, 188, 252)},
      {"dark-mine", "Pitch Mine", "Begruvan", DARK_RED, Color(252, 160, 68)},
      {"icepeak-castle", "Rimecrest Keep", "Rimfrostborgen", BLUE, Color(184, 184, 248)},
      {"the-void", "The Hollow Sky", "Den tomma himlen", VIOLET, Color(152, 120, 248)},
      {"magnus-space", "Starfall Reach", "Stjärnfallet", DEEP_BLUE, Color(216, 184, 248)},
      {"blood-garden", "Crimson Garden", "Karmosinträdgården", DARK_RED, Color(248, 88, 152)},
      {"shrine", "Shrine of Embers", "Glödhelgedomen", ORANGE, Color(252, 224, 168)},
      {"inner-sanctum", "Inner Sanctum", "Innersta helgedomen", PURPLE, Color(248, 164, 192)},
      {"ardur", "Farshore", "Fjärranstrand", ORANGE, SAND, 1},
      {"mirror", "Mirrorfold", "Spegelvecket", TEAL, Color(184, 248, 216), 0, false, true},
  };
  return areas;
}

// A room in map units (a screen of the game is 40 x 24), y up from its lower edge.
struct Place {
  // Values fill the members in order here too, so a room that lists icons must also give its
  // layer, even when that is 0.
  const char* level;
  float x, y, width, height;
  int layer = 0;
  std::vector<std::string> icons = {};
};

// A room of each other area, around the spire, never entered.
const std::vector<Place>& OtherRooms() {
  // Positions step by 40 across and 24 up, so neighbours share an edge without overlapping: the
  // shade room covers y 24 to 48, and the icepeak room starts at 48 right above it. The mirror
  // room, whose area is marked disconnected, stands apart at -200, 100.
  static const std::vector<Place> rooms = {
      {"duskspire/_hidden/vault.level", 40, 24, 40, 24},
      {"town-1/square.level", -40, 0, 40, 24, 0, {Keys::Map::PORTAL, Keys::Map::RECHARGE_HEALTH}},
      {"shade/s01.level", 0, 24, 40, 24, 0, {Keys::Map::CHARM_STATION}},
      {"poison/p01.level", -80, 0, 40, 24},
      {"necromancer/n01.level", -120, 0, 40, 24},
      {"sewers/s01.level", 0, -24, 40, 24, 0, {Keys::Map::RECHARGE_AMMO}},
      {"graveyard/g01.level", 40, -24, 40, 24},
      {"bone-church/b01.level", 80, -24, 40, 24},
      {"djungle/d01.level", 160, 0, 40, 24, 0, {Keys::Map::MAP_PIECE}},
      {"deep-jungle/d01.level", 200, 0, 40, 24},
      {"blue-haven/b01.level", -40, -24, 40, 24},
      {"sunken/s01.level", -80, -24, 40, 24},
      {"icepeak/i01.level", 0, 48, 40, 24},
      {"vozadider/v01.level", 40, 48, 40, 24},
      {"dark-mine/m01.level", 0, -48, 40, 24},
      {"icepeak-castle/c01.level", 80, 48, 40, 24},
      {"the-void/v01.level", 120, 48, 40, 24},
      {"magnus-space/m01.level", 160, 48, 40, 24},
      {"blood-garden/g01.level", 120, -24, 40, 24},
      {"shrine/s01.level", 160, -24, 40, 24},
      {"inner-sanctum/s01.level", 80, -48, 40, 24},
      {"mirror/m01.level", -200, 100, 40, 24},
  };
  return rooms;
}

// Ardur is in world 1, so its room is kept out of OtherRooms, which all goes to the first world.
// Its 0, 0 is the origin of its own world, and its width of 80 is two screens.
const Place ARDUR_ROOM{"ardur/a01.level", 0, 0, 80, 24};

ptree ColourNode(const Color& colour) {
  ptree node;
  node.put("r", static_cast<int>(colour.red));
  node.put("g", static_cast<int>(colour.green));
  node.put("b", static_cast<int>(colour.blue));
  return node;
}

ptree Room(const Place& place) {
  ptree room;
  room.put("placement", place.layer);
  room.put("x", place.x);
  room.put("y", place.y);
  room.put("width", place.width);
  room.put("height", place.height);
  // A room without icons gets no "icons" node at all, so a reader has to treat that node as
  // optional.
  if (place.icons.empty()) return room;
  ptree icons;
  // Children with empty keys are how a Boost property tree holds an array, as its JSON writer
  // expects.
  for (const std::string& icon : place.icons) icons.push_back({"", ptree(icon)});
  room.put_child("icons", icons);
  return room;
}

} // namespace

// A bright diamond with a dark rim, to stand out on every room colour.
void DrawMapPosition(Painter& p) {
  // Here half runs 0, 1, 2, 3, 2, 1, 0, so the ivory is 2 pixels wide at the tips and 8 in row 7.
  // The ink reaches one pixel further on either side and has to go first, or it would cover the
  // ivory.
  for (int row = 0; row < 7; ++row) {
    const int half = row < 4 ? row : 6 - row;
    p.fill(7 - half - 1, 4 + row, 2 * half + 4, 1, INK);
    p.fill(7 - half, 4 + row, 2 * half + 2, 1, IVORY);
  }
  p.fill(7, 7, 2, 1, CRIMSON);
}

void AddMapPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  // Palette tiles may share a resource name; the map keeps the first colour for each name, so a
  // picture is added just once. It also puts the pictures in order of name.
  std::map<std::string, Color> tiles;
  for (const Map::PaletteTile& tile : Map::PaletteTiles()) tiles.emplace(tile.resource, tile.color);
  for (const auto& [name, colour] : tiles)
    AddPicture(name, Content::Image::Filled(TILE, TILE, colour.red, colour.green, colour.blue, 255), atlas, pack);

  AddPicture(Keys::Map::CROSSHAIR, Crosshair(), atlas, pack);
  AddSheet(Keys::Map::HOVER_CORNER, Corners(), atlas, pack);
  AddSheet(Keys::Map::CHECKPOINT, Icon([](Painter& p) {
             p.fill(7, 2, 2, 12, INK);
             p.fill(9, 2, 5, 5, EMBER);
             p.fill(4, 13, 8, 2, IRON);
           }),
           atlas, pack);
  AddSheet(Keys::Map::MAP_PIECE, Icon([](Painter& p) {
             p.fill(2, 3, 12, 10, IVORY);
             p.frame(2, 3, 12, 10, OAK);
             p.fill(5, 6, 6, 1, OAK);
             p.fill(5, 9, 4, 1, OAK);
           }),
           atlas, pack);
  AddSheet(Keys::Map::CHARM_STATION, Icon([](Painter& p) {
             p.fill(4, 11, 8, 4, IRON);
             p.fill(6, 3, 4, 6, JADE);
             p.fill(7, 2, 2, 8, JADE);
           }),
           atlas, pack);
  AddSheet(Keys::Map::ITEM, Icon([](Painter& p) {
             p.fill(2, 6, 12, 8, OAK);
             p.frame(2, 6, 12, 8, INK);
             p.fill(2, 8, 12, 1, GOLD);
             p.fill(7, 8, 2, 3, GOLD);
           }),
           atlas, pack);
  AddSheet(Keys::Map::PORTAL, Icon([](Painter& p) {
             // Two nested frames give a border two pixels thick, with a clear pixel left between
             // it and the pale core.
             p.frame(3, 2, 10, 12, AZURE);
             p.frame(4, 3, 8, 10, AZURE);
             p.fill(6, 5, 4, 6, Rgba{180, 220, 255, 255});
           }),
           atlas, pack);
  AddSheet(Keys::Map::RECHARGE_AMMO, Icon([](Painter& p) {
             for (int i = 0; i < 3; ++i) {
               p.fill(3 + 4 * i, 6, 2, 8, GOLD);
               p.fill(3 + 4 * i, 4, 2, 2, IRON);
             }
           }),
           atlas, pack);
  AddSheet(Keys::Map::RECHARGE_HEALTH, Icon([](Painter& p) { Heart(p, CRIMSON); }), atlas, pack);
  // The map centres the skull's tile on the place of death. Outlined, and half a cell square
  // about the tile's middle like the icons the map draws: a one-screen room on the minimap
  // is three quarters of a cell high, and a skull on its edge stays off the next room's icons.
  AddSheet(Keys::Map::SKULL, Icon([](Painter& p) {
             // K is dark, a dot stays clear and any other letter is ivory. The loops read 8 rows
             // of 8 characters, so the strings have to keep that size; the offset of 4 puts the
             // drawing on columns and rows 4 to 11.
             static const char* const rows[] = {".KKKKKK.", "KBBBBBBK", "KBKBBKBK", "KBKBBKBK",
                                                "KBBBBBBK", ".KBBBBK.", ".KBKKBK.", "..K..K.."};
             for (int y = 0; y < 8; ++y)
               for (int x = 0; x < 8; ++x)
                 if (rows[y][x] != '.') p.put(4 + x, 4 + y, rows[y][x] == 'K' ? INK : IVORY);
           }),
           atlas, pack);
  AddSheet(Keys::Map::DOOR, Doors(), atlas, pack);
  // A short pole: the legend's last row stands the mark just above its window's frame.
  AddSheet(Keys::Map::USER_MARK, Icon([](Painter& p) {
             p.fill(4, 2, 2, 10, INK);
             p.fill(6, 2, 7, 6, CRIMSON);
             p.fill(6, 8, 4, 1, CRIMSON);
           }),
           atlas, pack);
}

void AddMapAreas(ptree& areas) {
  for (const Area& area : Areas()) {
    // An area already in the tree keeps its settings. Without this check push_back would add a
    // second child with the same key, which a Boost tree allows.
    if (areas.find(area.key) != areas.not_found()) continue;
    ptree node;
    node.put("name", std::string("area.") + area.key);
    node.put("banner", std::string("area.") + area.key);
    node.put("world", area.world);
    if (area.town) node.put("town", true);
    if (area.disconnected) node.put("disconnected", true);
    node.add_child("map_color", ColourNode(area.color));
    node.add_child("map_highlight", ColourNode(area.highlight));
    areas.push_back({area.key, node});
  }
}

void AddMapRooms(ptree& worlds) {
  // The first child is world 0. Rooms the caller has already put there stay in front of these, and
  // an empty tree gets a new world to hold them.
  if (worlds.empty()) worlds.push_back({"", ptree()});
  ptree& first = worlds.front().second;
  // push_back takes the level name as a whole, while put would read the dot as a path separator
  // and split "town-1/square.level" into two nested nodes.
  for (const Place& place : OtherRooms()) first.push_back({place.level, Room(place)});
  // The second world is made only if it is missing, which also guarantees that std::next below
  // points at a real child.
  if (worlds.size() < 2) worlds.push_back({"", ptree()});
  std::next(worlds.begin())->second.push_back({ARDUR_ROOM.level, Room(ARDUR_ROOM)});
}

void AddMapTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  struct Text {
    // These are owned strings, unlike the pointers in Area, because the area keys below are joined
    // at run time and a pointer into the temporary would dangle.
    std::string key, english, swedish;
  };
  std::vector<Text> texts = {
      {"ui.big_map.zoom", "Zoom %button1% %button2%", "Zooma %button1% %button2%"},
      {"ui.big_map.layer", "Layer %button%", "Lager %button%"},
      {"ui.big_map.icons", "Icons %button%", "Ikoner %button%"},
      {"ui.big_map.legend", "Legend %button%", "Teckenförklaring %button%"},
      {"ui.big_map.close", "Close %button%", "Stäng %button%"},
      {"ui.big_map.mark", "Mark %button%", "Märk %button%"},
      {"ui.big_map.unmark", "Unmark %button%", "Ta bort märke %button%"},
      {"ui.big_map.legend.checkpoint", "Checkpoint", "Kontrollpunkt"},
      {"ui.big_map.legend.map_piece", "Map piece", "Kartbit"},
      {"ui.big_map.legend.charm_shrine", "Charm shrine", "Amulettaltare"},
      {"ui.big_map.legend.item", "Treasure", "Skatt"},
      {"ui.big_map.legend.fast_travel_portal", "Travel portal", "Reseportal"},
      {"ui.big_map.legend.ammo_recharger", "Ammunition well", "Ammunitionskälla"},
      {"ui.big_map.legend.health_recharger", "Healing well", "Läkande källa"},
      {"ui.big_map.legend.last_place_of_death", "Where you fell", "Där du föll"},
      {"ui.big_map.legend.untraversed_door", "Door not yet passed", "Dörr ej passerad"},
      {"ui.big_map.legend.traversed_door", "Door passed", "Passerad dörr"},
      {"ui.big_map.legend.user_placed_marker", "Your mark", "Ditt märke"},
      {"ui.world_discovery.header", "Map discovered", "Utforskad karta"},
      {"ui.world_discovery.total", "Total", "Totalt"},
  };
  for (const Area& area : Areas())
    texts.push_back({std::string("area.") + area.key, area.english, area.swedish});
  for (const Text& text : texts) {
    english.emplace_back(text.key, text.english);
    swedish.emplace_back(text.key, text.swedish);
  }
}

} // namespace Velkor::Sample
