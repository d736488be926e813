#include "samplecontent/objects.h"

#include "resources/playerkeys.h"
#include "samplecontent/painter.h"
#include "samplecontent/pictures.h"
#include "samplecontent/sheet.h"

#include <algorithm>
#include <functional>

namespace Velkor::Sample {

namespace {

constexpr int CELL = 16;
// The start room's grid: column 0 is the left edge, row 0 the bottom; the floor's top is
// the top of row 2, so things standing on it start in row 3.
constexpr float CELL_WIDTH = 2.0f / 25.0f;
constexpr float CELL_HEIGHT = 2.0f / 15.0f;
constexpr int FLOOR = 3;
constexpr float BEHIND = -0.1f;
constexpr int PLATFORM_PIXELS = 6;

const Rgba WOOD{128, 84, 46, 255};
const Rgba DARK_WOOD{82, 52, 30, 255};
const Rgba IRON{70, 72, 84, 255};
const Rgba GOLD{242, 196, 60, 255};
const Rgba STONE{118, 116, 128, 255};
const Rgba EMBER{255, 150, 60, 255};
const Rgba ASH{96, 90, 100, 255};
const Rgba BOOK{40, 90, 160, 255};
const Rgba PAGE{250, 246, 230, 255};
const Rgba NOTE_PAPER{250, 250, 190, 255};
const Rgba ROBE{90, 60, 140, 255};
const Rgba FACE{232, 184, 148, 255};
const Rgba FLAME{255, 210, 40, 255};

struct ObjectText {
  const char* key;
  const char* english;
  const char* swedish;
};

const ObjectText OBJECT_TEXTS[] = {
    {"c01.lectern.header", "To whoever climbs next,", "Till den som klättrar härnäst,"},
    {"c01.lectern.body", "The stair does not end where the stone does. Keep the lantern lit and count the landings.",
     "Trappan slutar inte där stenen gör det. Håll lyktan tänd och räkna avsatserna."},
    {"c01.lectern.footer", "- the last warden", "- den siste väktaren"},
    {"c01.note.text", "Gone up for oil. Back by dusk.", "Gått upp efter olja. Tillbaka i skymningen."},
    {"c01.keeper.greeting", "You are awake at last.", "Äntligen vaken."},
    {"c01.keeper.warning", "The spire does not like visitors. Mind the sentries below.",
     "Spiran tycker inte om besökare. Akta dig för vakterna där nere."},
    {"c01.keeper.reply", "I will be careful.", "Jag ska vara försiktig."},
    {"c01.shrine.title", "Ember heart", "Glödhjärta"},
    {"c01.shrine.text", "The shrine's warmth stays with you: {%i: c01-shrine-hearts} heart more.",
     "Helgedomens värme stannar hos dig: {%i: c01-shrine-hearts} hjärta till."},
};

SurfaceProperty Body(int type, bool solid, bool activated = false, int signal = 0) {
  SurfaceProperty property;
  property.type = type;
  property.resolve = solid;
  property.activated = activated;
  property.signal = signal;
  return property;
}

Content::Image Blank(int width, int height) { return Content::Image::Filled(width, height, 0, 0, 0, 0); }

// Frames of one picture drawn with an opening amount from 0 (shut) to 1 (open).
Sheet Opening(int width, int height, int frames, const std::function<void(Painter&, double)>& draw) {
  Sheet sheet;
  sheet.frameWidth = width;
  sheet.frameHeight = height;
  for (int i = 0; i < frames; ++i) {
    Content::Image frame = Blank(width, height);
    Painter painter(frame);
    draw(painter, double(i) / (frames - 1));
    sheet.frames.push_back(std::move(frame));
  }
  const int last = frames - 1;
  sheet.tracks = {Track{"idle_start", 0, 0, 1}, Track{"triggered", 0, last, 8}, Track{"idle_stop", last, last, 1}};
  return sheet;
}

void Chest(Painter& p, double open) {
  const int lid = static_cast<int>(open * 5);
  p.fill(2, 8, 12, 7, WOOD);
  p.frame(2, 8, 12, 7, DARK_WOOD);
  p.fill(2, 4 - lid, 12, 4, WOOD);
  p.frame(2, 4 - lid, 12, 4, DARK_WOOD);
  p.fill(7, 8, 2, 3, GOLD);
  if (open > 0.5) p.fill(4, 7, 8, 1, GOLD);
}

void Door(Painter& p, double open) {
  p.frame(1, 1, 14, 31, IRON);
  const int gap = static_cast<int>(open * 12);
  p.fill(2 + gap, 2, 12 - gap, 30, WOOD);
  for (int y = 6; y < 30; y += 8) p.fill(2 + gap, y, 12 - gap, 1, DARK_WOOD);
}

// 3 x 4 cells with the pillar in the bottom middle: the game stands a player who comes
// back here one cell in from its left edge and 2.5 cells below its top, so its bottom
// edge, on the floor, is where the player stands.
Sheet Checkpoint() {
  Sheet sheet;
  sheet.frameWidth = 3 * CELL;
  sheet.frameHeight = 4 * CELL;
  for (bool lit : {false, true}) {
    Content::Image frame = Blank(3 * CELL, 4 * CELL);
    Painter p(frame);
    p.fill(CELL + 5, 2 * CELL + 12, 6, 20, STONE);
    p.fill(CELL + 3, 2 * CELL + 8, 10, 4, STONE);
    p.fill(CELL + 5, 2 * CELL + 3, 6, 5, lit ? EMBER : ASH);
    sheet.frames.push_back(std::move(frame));
  }
  sheet.tracks = {Track{"default", 0, 0, 1}, Track{"enabled", 1, 1, 1}};
  return sheet;
}

Sheet Still(int width, int height, const std::function<void(Painter&)>& draw) {
  Sheet sheet;
  sheet.frameWidth = width;
  sheet.frameHeight = height;
  Content::Image frame = Blank(width, height);
  Painter painter(frame);
  draw(painter);
  sheet.addFrame("default", std::move(frame));
  return sheet;
}

int32_t ResourceIndex(LevelData& room, const std::string& name) {
  const auto found = std::find(room.resourceNames.begin(), room.resourceNames.end(), name);
  if (found != room.resourceNames.end()) return static_cast<int32_t>(found - room.resourceNames.begin());
  room.resourceNames.push_back(name);
  return static_cast<int32_t>(room.resourceNames.size() - 1);
}

// A record whose top-left corner is the top-left of cell (column, row), w x h cells.
LevelRecord& Place(LevelData& room, const std::string& resource, float column, float row, float w = 1.0f,
                   float h = 1.0f, float depth = 0.0f) {
  LevelRecord record;
  record.kind = 1;
  record.resourceIndex = ResourceIndex(room, resource);
  record.x = -1.0f + column * CELL_WIDTH;
  record.y = -1.0f + (row + 1) * CELL_HEIGHT;
  record.z = depth;
  record.scaleX = w * CELL_WIDTH / 2;
  record.scaleY = h * CELL_HEIGHT / 2;
  room.records.push_back(record);
  return room.records.back();
}

} // namespace

void AddObjectPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddSheet(CHEST_SHEET, Opening(CELL, CELL, 4, Chest), Body(28, false), atlas, pack);
  // The door's body is activated: a touch opens it.
  AddSheet(DOOR_SHEET, Opening(CELL, 2 * CELL, 4, Door), Body(2, false, true, 1), atlas, pack);
  AddSheet(CHECKPOINT_SHEET, Checkpoint(), Body(8, false), atlas, pack);
  AddSheet(ONE_WAY_STRIP, Still(CELL, CELL, [](Painter& p) { p.fill(0, 0, CELL, 4, WOOD); }), Body(43, true), atlas,
           pack);
  AddSheet(PLANK, Still(CELL, CELL, [](Painter& p) {
             p.fill(0, 0, CELL, 4, WOOD);
             p.fill(0, 3, CELL, 1, DARK_WOOD);
           }),
           SurfaceProperty{}, atlas, pack);
  SurfaceProperty platform = Body(7, true);
  platform.physics = 1; // moved by the physics
  // The body is the surface's box: the picture fills it, so what a player sees is what
  // they bump into and stand on.
  AddSheet(PLATFORM_SPRITE, Still(2 * CELL, PLATFORM_PIXELS, [](Painter& p) {
             p.fill(0, 0, 2 * CELL, PLATFORM_PIXELS, WOOD);
             p.frame(0, 0, 2 * CELL, PLATFORM_PIXELS, DARK_WOOD);
           }),
           platform, atlas, pack);
  AddSheet(PROXY_SPRITE, Still(CELL, CELL, [](Painter& p) { p.frame(2, 2, 12, 12, IRON); }), Body(20, true), atlas,
           pack);
  AddSheet(DYNAMIC_STOPPER, Still(CELL, CELL, [](Painter& p) { p.fill(0, 0, CELL, CELL, IRON); }), Body(26, true),
           atlas, pack);
  // The things the player reads or talks to: scripted, touched but never in the way.
  const auto scripted = [](const std::string& script) {
    SurfaceProperty property = Body(44, false);
    property.script = script;
    return property;
  };
  AddSheet(LECTERN, Still(CELL, CELL, [](Painter& p) {
             p.fill(6, 6, 4, 10, DARK_WOOD);
             p.fill(3, 14, 10, 2, DARK_WOOD);
             p.fill(1, 2, 14, 5, BOOK);
             p.fill(2, 2, 5, 3, PAGE);
             p.fill(9, 2, 5, 3, PAGE);
           }),
           scripted(READING_SCRIPT), atlas, pack);
  AddSheet(NOTE, Still(CELL, CELL, [](Painter& p) {
             p.fill(7, 6, 2, 10, WOOD);
             p.fill(3, 1, 10, 7, NOTE_PAPER);
             p.fill(5, 3, 6, 1, DARK_WOOD);
             p.fill(5, 5, 4, 1, DARK_WOOD);
           }),
           scripted(READING_SCRIPT), atlas, pack);
  AddSheet(KEEPER, Still(CELL, 2 * CELL, [](Painter& p) {
             p.fill(5, 2, 6, 6, FACE);
             p.fill(4, 0, 8, 3, ROBE);
             p.fill(3, 8, 10, 24, ROBE);
             p.fill(12, 14, 3, 4, FLAME);
           }),
           scripted(KEEPER_SCRIPT), atlas, pack);
  AddSheet(SHRINE, Still(CELL, CELL, [](Painter& p) {
             p.fill(3, 8, 10, 8, STONE);
             p.fill(1, 6, 14, 3, STONE);
             p.fill(5, 1, 6, 5, FLAME);
             p.fill(7, 3, 2, 3, EMBER);
           }),
           scripted(SHRINE_SCRIPT), atlas, pack);

  SurfaceProperty sign = Body(38, false);
  sign.script = SIGNPOST_SCRIPT;
  AddSheet(SIGNPOST, Still(CELL, CELL, [](Painter& p) {
             p.fill(7, 8, 2, 8, DARK_WOOD);
             p.fill(1, 2, 14, 6, WOOD);
             p.frame(1, 2, 14, 6, DARK_WOOD);
           }),
           sign, atlas, pack);
}

void PlaceStartRoomPickups(LevelData& room) {
  for (int column : {15, 16, 17}) Place(room, Keys::COIN, column, FLOOR);
  Place(room, Keys::COIN_COLLECTION, 19, FLOOR);
  Place(room, Keys::SMALL_HEALTH, 21, FLOOR);
  Place(room, Keys::MAGNUS_AMMO, 23, FLOOR);
  Place(room, Keys::FLINTLOCK_AMMO, 24, FLOOR);
}

void PlaceStartRoomObjects(LevelData& room) {
  PlaceStartRoomPickups(room);
  Place(room, CHEST_SHEET, 27, FLOOR);
  Place(room, DOOR_SHEET, 33, FLOOR + 1, 1, 2);

  // A new profile spawns at (0, 0), grid (-0.5, 0.5), on a ledge of its own: the
  // checkpoint whose spawn that is stands there too.
  Place(room, CHECKPOINT_SHEET, 11.5f, 9, 3, 4);
  Place(room, GRASS_TILE, 12.5f, 5);
  Place(room, CHECKPOINT_SHEET, 35, FLOOR + 3, 3, 4);

  Place(room, SIGNPOST, 3, FLOOR);
  // Left of where a new profile lands: a lectern with a letter, a note on a post, the
  // keeper and a shrine, each read or spoken to with ok.
  const auto text = [](LevelRecord& record, const std::string& name, const std::string& value) {
    record.arguments.push_back({name, value, ParsedArg::STRING});
  };
  LevelRecord& lectern = Place(room, LECTERN, 5, FLOOR);
  text(lectern, "kind", "letter");
  text(lectern, "header", "c01.lectern.header");
  text(lectern, "body", "c01.lectern.body");
  text(lectern, "footer", "c01.lectern.footer");
  LevelRecord& note = Place(room, NOTE, 7, FLOOR);
  text(note, "kind", "note");
  text(note, "body", "c01.note.text");
  Place(room, KEEPER, 9, FLOOR + 1, 1, 2);
  Place(room, SHRINE, 11, FLOOR);
  // A one-way floor over the signpost: the strip is the body, the planks are its look.
  for (int column = 2; column < 6; ++column) {
    Place(room, ONE_WAY_STRIP, column, 6);
    Place(room, PLANK, column, 6, 1, 1, BEHIND);
  }
  // A platform that rides between two walls.
  for (int column : START_WALL_COLUMNS)
    for (int row = FLOOR; row < FLOOR + START_WALL_HEIGHT; ++row) Place(room, STONE_TILE, column, row);
  // Level with the walls' tops, so the walls stop it: a player (a cell and a half tall)
  // fits under it and is not swept into a wall, and can step off it onto a wall.
  Place(room, PLATFORM_SPRITE, 44, FLOOR + START_WALL_HEIGHT - 1, 2, static_cast<float>(PLATFORM_PIXELS) / CELL);

  // Around the door and the second checkpoint the camera holds at grid row 1.
  LevelRecord& snap = Place(room, STONE_TILE, 30, 8, 10, 6);
  snap.kind = 8;
  snap.cameraSnapHeight = 1.0f;
}

void AddObjectTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  for (const ObjectText& text : OBJECT_TEXTS) {
    english.emplace_back(text.key, text.english);
    swedish.emplace_back(text.key, text.swedish);
  }
}

} // namespace Velkor::Sample
