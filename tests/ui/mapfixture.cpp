/*
 * Builds the small world the map tests run in: map and area configuration as JSON, a picture pack,
 * texts in two languages and the test base class that joins them. The pack comes first, because
 * the UI context is made from it. The constructor then writes the JSON files, sets the texts and
 * builds a profile with nothing saved in it. After a test has drawn, textAt and at read the target
 * back by row and by depth. The font pictures are all alike, so text is recovered from track names
 * and not from pixels.
 */
#include "ui/mapfixture.h"

#include "profile/profileapi.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "worlddata/colormap.h"
#include "worlddata/mapkeys.h"
#include "resources/playerkeys.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace Velkor::Tests {

namespace MapData {

// The position in the worlds array is the world's number. The raw literal leaves backslashes
// alone, so the doubled ones are JSON escapes for a single one. Tests work out positions and icon
// slots from these numbers, so a change here shifts their expected values.
const char* const MAP_JSON = R"({
  "worlds": [
    {
      "alpha/a1.level": {
        "placement": 0, "x": 0, "y": 0, "width": 64, "height": 32,
        "icons": ["RESOURCES\\ICONS\\CHECKPOINT", "RESOURCES\\ICONS\\ITEM", "RESOURCES\\ICONS\\PORTAL"],
        "consumables": {"RESOURCES\\ICONS\\ITEM": ["chest-a1"]},
        "portals": [
          {"x": 64, "y": 16, "width": 1, "height": 1, "id": "east"},
          {"x": 0, "y": 32, "width": 1, "height": 2, "id": "west"}
        ],
        "doors": [{"x": 32, "y": 0, "id": "door-a"}, {"x": 8, "y": 0, "id": "secret", "hide": true}]
      },
      "alpha/a2.level": {"placement": 0, "x": 64, "y": 0, "width": 64, "height": 32},
      "alpha/up.level": {"placement": 1, "x": 0, "y": 0, "width": 64, "height": 32},
      "alpha/_hidden/h.level": {"placement": 0, "x": -64, "y": 0, "width": 64, "height": 32},
      "beta/b1.level": {"placement": 0, "x": 0, "y": -32, "width": 64, "height": 32},
      "lost/l1.level": {"placement": 0, "x": 128, "y": 0, "width": 32, "height": 32},
      "faraway/f1.level": {"placement": 0, "x": 0, "y": 64, "width": 32, "height": 32}
    },
    {
      "gamma/g1.level": {"placement": 0, "x": 0, "y": 0, "width": 64, "height": 32}
    }
  ]
})";

// The keys under "areas" are the first folder of the level paths in the map. Each name is a text
// key that English() translates.
const char* const CONFIG_JSON = R"({
  "areas": {
    "alpha": {"name": "area.alpha", "banner": "banner.alpha", "world": 0,
              "map_color": {"r": 0, "g": 136, "b": 136}, "map_highlight": {"r": 248, "g": 216, "b": 120}},
    "beta": {"name": "area.beta", "banner": "banner.beta", "world": 0,
             "map_color": {"r": 0, "g": 88, "b": 0}, "map_highlight": {"r": 216, "g": 0, "b": 204}},
    "gamma": {"name": "area.gamma", "banner": "banner.gamma", "world": 1,
              "map_color": {"r": 168, "g": 16, "b": 0}, "map_highlight": {"r": 0, "g": 0, "b": 252}},
    "lost": {"name": "area.lost", "banner": "banner.lost", "world": 0, "disconnected": true,
             "map_color": {"r": 0, "g": 168, "b": 68}, "map_highlight": {"r": 248, "g": 184, "b": 0}},
    "faraway": {"name": "area.faraway", "banner": "banner.faraway", "world": 5,
                "map_color": {"r": 104, "g": 136, "b": 252}, "map_highlight": {"r": 252, "g": 160, "b": 68}}
  },
  "config": {
    "default": {"name": "area.unknown", "banner": "banner.unknown",
                "map_color": {"r": 124, "g": 124, "b": 124}, "map_highlight": {"r": 188, "g": 188, "b": 188}}
  }
})";

} // namespace MapData

namespace Tiles {
// These are filled before main runs, and colorKey throws for a colour off the palette, so a wrong
// value here stops the whole program and not one test. Other files must not read them while
// setting up their own globals.
const std::string ALPHA = colorKey(0, 136, 136);
const std::string ALPHA_LIT = colorKey(248, 216, 120);
// Alpha's map colour plus 15 in each channel, the colour of a used portal.
const std::string ALPHA_PORTAL = colorKey(15, 151, 151);
const std::string BETA = colorKey(0, 88, 0);
const std::string BETA_LIT = colorKey(216, 0, 204);
const std::string GAMMA = colorKey(168, 16, 0);
const std::string GREY = colorKey(100, 100, 100);
} // namespace Tiles

namespace {

constexpr int TILE = 16;

Intl::LanguageTable English() {
  Intl::KeyTable keys = {
      {"__langname", "English"},
      {"area.alpha", "Alpha"},
      {"area.beta", "Beta"},
      {"area.gamma", "Gamma"},
      {"area.lost", "Lost"},
      {"area.faraway", "Far"},
      {"area.unknown", "Nowhere"},
      {"ui.big_map.zoom", "Zoom %button1%%button2%"},
      {"ui.big_map.layer", "Layer %button%"},
      {"ui.big_map.icons", "Icons %button%"},
      {"ui.big_map.legend", "Legend %button%"},
      {"ui.big_map.close", "Close %button%"},
      {"ui.big_map.mark", "Mark %button%"},
      {"ui.big_map.unmark", "Unmark %button%"},
      {"ui.world_discovery.header", "Discovered"},
      {"ui.world_discovery.total", "Total"},
  };
  // The value is the key's own ending behind "L ", so a drawn legend line shows which key it came
  // from.
  for (const char* key : {"checkpoint", "map_piece", "charm_shrine", "item", "fast_travel_portal", "ammo_recharger",
                          "health_recharger", "last_place_of_death", "untraversed_door", "traversed_door",
                          "user_placed_marker"})
    keys.emplace(std::string("ui.big_map.legend.") + key, std::string("L ") + key);
  // Holds only a few keys. "K" in place of "L" shows that the text came from this table and not
  // from the English one.
  const Intl::KeyTable swedish = {
      {"__langname", "Svenska"},
      {"area.alpha", "Alfa"},
      {"ui.big_map.legend.checkpoint", "K checkpoint"},
  };
  return {{Intl::DEFAULT_LANG, keys}, {"sv-se", swedish}};
}

// A font whose every glyph track shows a solid block (the space a clear one).
void AddFullFont(TestPack& pack, const std::string& name, int x) {
  // Every character gets its own track name even though the pictures repeat; textAt depends on
  // those names.
  std::vector<Track> tracks;
  for (const auto& entry : Font::FontMap) {
    const int frame = entry.second == Font::SPACE ? 0 : 1;
    tracks.push_back({entry.second, frame, frame, 1});
  }
  // The two frames lie side by side, so a font takes 32 pixels from x, and the second font can
  // start at 32.
  pack.addSheet(name, x, 0, TILE, TILE, {{0, 0, 0, 0}, {255, 255, 255, 255}}, tracks);
}

} // namespace

TestPack MapPack() {
  // Eight tiles of 16 pixels across. The height ends with the door and mark row: 64 for fonts and
  // widgets, 176 for the palette and three rows of 16 make 288.
  TestPack pack(128, 288);
  AddFullFont(pack, Keys::Glyph::DEFAULT_FONT, 0);
  AddFullFont(pack, Keys::Glyph::SMALL_GUI_FONT, 32);
  pack.addSheet("RESOURCES\\INPUT\\CONTROLLEROVERLAY_XBOX", 64, 0, TILE, TILE,
                {{0, 255, 0, 255}, {0, 255, 255, 255}}, {{"a", 0, 0, 1}, {"default", 1, 1, 1}, {"unknown", 1, 1, 1}});
  pack.addSheet("RESOURCES\\INPUT\\CONTROLLEROVERLAY_KEYBOARD", 0, 16, TILE, TILE,
                {{255, 255, 0, 255}, {0, 255, 255, 255}}, {{"xl_space", 0, 0, 1}, {"default", 1, 1, 1}});
  AddWidgetPictures(pack);

  // Below the widgets: the palette, eight tiles a row, tile 00 once.
  std::map<std::string, Color> tiles;
  // Two palette entries can name the same tile. emplace keeps the first, so no picture is added
  // twice.
  for (const Map::PaletteTile& tile : Map::PaletteTiles()) tiles.emplace(tile.resource, tile.color);
  int index = 0;
  for (const auto& [name, colour] : tiles) {
    // The division drops the remainder before the multiplication: index 82 goes to column 2, x 32,
    // and row 10, y 64 + 160 = 224.
    pack.addImage(name, index % 8 * TILE, 64 + index / 8 * TILE, TILE, TILE, {colour.red, colour.green, colour.blue, 255});
    ++index;
  }
  // The 83 distinct tiles need 11 rows of eight, so the map pictures start at 64 + 176 = 240. More
  // than 88 tiles would run into them.
  const int row = 64 + 11 * TILE;
  pack.addImage(Keys::Map::CROSSHAIR, 0, row, TILE, TILE, {255, 255, 255, 255});
  pack.addSheet(Keys::Map::HOVER_CORNER, 16, row, TILE, TILE,
                {{250, 0, 0, 255}, {0, 250, 0, 255}, {0, 0, 250, 255}, {250, 250, 0, 255}},
                {{"ul", 0, 0, 1}, {"ur", 1, 1, 1}, {"ll", 2, 2, 1}, {"lr", 3, 3, 1}});
  pack.addSheet(Keys::Hud::HUD_ELEMS, 80, row, TILE, TILE, {{200, 0, 0, 255}, {0, 0, 200, 255}},
                {{"heart_0", 0, 0, 1}, {"map_position", 1, 1, 1}});
  const std::string icons[] = {Keys::Map::CHECKPOINT,    Keys::Map::MAP_PIECE,     Keys::Map::CHARM_STATION,
                               Keys::Map::ITEM,          Keys::Map::PORTAL,        Keys::Map::RECHARGE_AMMO,
                               Keys::Map::RECHARGE_HEALTH, Keys::Map::SKULL};
  // Eight icons fill the row exactly. Red tells them apart and reaches 30 x 7 = 210, which still
  // fits a byte; the bound must follow the length of the array.
  for (int i = 0; i < 8; ++i)
    pack.addSheet(icons[i], i * TILE, row + TILE, TILE, TILE, {{static_cast<uint8_t>(30 * i), 90, 90, 255}},
                  {{"default", 0, 0, 1}});
  pack.addSheet(Keys::Map::DOOR, 0, row + 2 * TILE, TILE, TILE, {{140, 70, 0, 255}, {220, 180, 90, 255}},
                {{"closed", 0, 0, 1}, {"opened", 1, 1, 1}});
  pack.addSheet(Keys::Map::USER_MARK, 32, row + 2 * TILE, TILE, TILE, {{255, 0, 128, 255}}, {{"default", 0, 0, 1}});
  // A second mark picture, so that tests can tell which of two marks was kept.
  pack.addSheet("RESOURCES\\ICONS\\USER_2", 48, row + 2 * TILE, TILE, TILE, {{128, 0, 255, 255}},
                {{"default", 0, 0, 1}});
  return pack;
}

// The base and the members are built before this body, so the temporary folder already exists and
// is the working folder when the files are written into it.
MapTest::MapTest() : UiContext(MapPack()) {
  boost::filesystem::create_directories(data.file("data"));
  data.write("data/map.json", MapData::MAP_JSON);
  data.write("data/config.json", MapData::CONFIG_JSON);
  texts = std::make_unique<I18n>(English(), Intl::DEFAULT_LANG);
  context.i18n = texts.get();
  // A file left in slot one by an earlier run would bring its flags and visited rooms along, so it
  // goes before the profile is built.
  boost::filesystem::remove(ProfileApi::PathToProfile(ProfileNumber::One));
  profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  // The player holds a plain pointer. A test that replaces the profile must set this again.
  player.profile = profile.get();
  player.room = MapData::A1;
}

MapTest::~MapTest() = default;

std::string MapTest::textAt(float y, float fromX, float toX) const {
  std::vector<Draw> glyphs;
  // Both x limits are included, while a glyph exactly half a cell from the row is not.
  for (const Draw& d : target.glyphs())
    if (std::fabs(d.y - y) < 0.5f && d.x >= fromX && d.x <= toX) glyphs.push_back(d);
  // Glyphs may be drawn in any order, so x decides; those at the same x keep the order they were
  // drawn in.
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const Draw& a, const Draw& b) { return a.x < b.x; });
  std::map<std::string, uint32_t> units;
  // Turns the font map round, from track name to character. If two characters shared a track, the
  // first would be kept.
  for (const auto& [unit, track] : Font::FontMap) units.emplace(track, unit);
  std::string text;
  for (const Draw& d : glyphs) {
    // Throws for a track that is not in the font map, so an unknown glyph fails the test and does
    // not vanish from the text.
    const uint32_t unit = units.at(d.track);
    // Units are packed UTF-8, lead byte highest.
    for (int shift = 24; shift >= 0; shift -= 8)
      if (const char byte = static_cast<char>((unit >> shift) & 0xFF)) text += byte;
  }
  return text;
}

// The tolerance of 1e-6 is well below the 1e-5 between neighbouring map depths, so parts on
// different depths are not mixed up.
std::vector<Draw> MapTest::at(const std::string& resource, float z) const {
  std::vector<Draw> found;
  for (const Draw& d : target.of(resource))
    if (std::fabs(d.z - z) < 1e-6f) found.push_back(d);
  return found;
}

} // namespace Velkor::Tests
