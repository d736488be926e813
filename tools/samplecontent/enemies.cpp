#include "samplecontent/enemies.h"

#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "samplecontent/painter.h"
#include "samplecontent/pictures.h"
#include "samplecontent/sheet.h"
#include "samplecontent/walledroom.h"
#include "samplecontent/showcasedoor.h"
#include "samplecontent/traversal.h"

#include <cmath>

namespace Velkor::Sample {

namespace {

constexpr int TILE = 16;
constexpr int32_t SCRIPTED_ENEMY = 39;
constexpr int32_t NATIVE_ENEMY = 6;
constexpr int32_t DUMMY_BEHAVIOUR = 6;
constexpr int32_t SKULL_BEHAVIOUR = 4;

const Rgba CLEAR{0, 0, 0, 0};
const Rgba ARMOUR{70, 76, 96, 255};
const Rgba ARMOUR_LIGHT{120, 128, 150, 255};
const Rgba VISOR{255, 150, 60, 255};
const Rgba STRAW{206, 170, 92, 255};
const Rgba STRAW_DARK{150, 114, 56, 255};
const Rgba WOOD{96, 64, 40, 255};
const Rgba BONE{226, 232, 214, 200};
const Rgba HOLLOW{40, 24, 60, 220};

Content::Image Blank(int width, int height) { return Content::Image::Filled(width, height, 0, 0, 0, 0); }

// An armoured sentry, 1 x 2 cells: two walking steps, then it sinks to the ground over three frames.
Sheet Sentry() {
  Sheet sheet;
  sheet.frameHeight = 2 * TILE;
  for (int step = 0; step < 2; ++step) {
    Content::Image frame = Blank(TILE, 2 * TILE);
    Painter painter(frame);
    painter.fill(4, 2, 8, 8, ARMOUR);            // helmet
    painter.fill(5, 5, 6, 2, VISOR);             // glowing visor
    painter.fill(3, 10, 10, 11, ARMOUR);         // body
    painter.fill(4, 11, 8, 2, ARMOUR_LIGHT);     // breastplate edge
    painter.fill(4 + step, 21, 3, 11, ARMOUR);   // legs, apart then together
    painter.fill(9 - step, 21, 3, 11, ARMOUR);
    sheet.frames.push_back(std::move(frame));
  }
  for (int sink = 1; sink <= 3; ++sink) {
    Content::Image frame = Blank(TILE, 2 * TILE);
    Painter painter(frame);
    const int drop = sink * 6;
    painter.fill(4, 2 + drop, 8, 8, ARMOUR);
    painter.fill(5, 5 + drop, 6, 2, Mix(VISOR, ARMOUR, sink / 3.0));
    painter.fill(3, 10 + drop, 10, 22 - drop, ARMOUR);
    sheet.frames.push_back(std::move(frame));
  }
  sheet.tracks = {Track{"default", 0, 1, 4}, Track{"dies", 2, 4, 6}};
  return sheet;
}

// A straw dummy on a post, 1 x 2 cells.
Sheet Dummy() {
  Sheet sheet;
  sheet.frameHeight = 2 * TILE;
  Content::Image frame = Blank(TILE, 2 * TILE);
  Painter painter(frame);
  painter.fill(7, 12, 2, 20, WOOD);
  painter.fill(1, 13, 14, 2, WOOD);
  for (int y = 2; y < 11; ++y)
    for (int x = 3; x < 13; ++x)
      if (std::hypot(x - 7.5, y - 6.5) <= 4.6) painter.put(x, y, Mix(STRAW_DARK, STRAW, Noise(x, y, 11)));
  painter.fill(4, 15, 8, 9, STRAW);
  painter.frame(4, 15, 8, 9, STRAW_DARK);
  sheet.frames.push_back(std::move(frame));
  sheet.tracks = {Track{"default", 0, 0, 1}};
  return sheet;
}

// A pale skull, its jaw opening and closing.
Sheet Skull() {
  Sheet sheet;
  for (int jaw = 0; jaw < 2; ++jaw) {
    Content::Image frame = Blank(TILE, TILE);
    Painter painter(frame);
    for (int y = 1; y < 11; ++y)
      for (int x = 2; x < 14; ++x)
        if (std::hypot(x - 7.5, y - 6.0) <= 5.6) painter.put(x, y, BONE);
    painter.fill(4, 5, 3, 3, HOLLOW);
    painter.fill(9, 5, 3, 3, HOLLOW);
    painter.fill(5, 11 + jaw, 6, 3, BONE);
    painter.fill(6, 11 + jaw, 1, 2, HOLLOW);
    painter.fill(9, 11 + jaw, 1, 2, HOLLOW);
    sheet.frames.push_back(std::move(frame));
  }
  sheet.tracks = {Track{"default", 0, 1, 3}};
  return sheet;
}

void AddEnemy(const std::string& name, const Sheet& sheet, const SurfaceProperty& property, AtlasBuilder& atlas,
              Content::ResourcePack& pack) {
  atlas.place(name, sheet.image(), pack);
  Resource resource;
  resource.name = name;
  resource.atlasKey = name;
  resource.animated = true;
  resource.trackCollection = TrackCollection{sheet.frameWidth, sheet.frameHeight, sheet.tracks};
  resource.property = property;
  pack.add(resource);
}

SurfaceProperty Enemy(int32_t type, int32_t behaviour) {
  SurfaceProperty property;
  property.physics = 1;
  property.type = type;
  property.behaviour = behaviour;
  return property;
}

} // namespace

void AddEnemyPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  SurfaceProperty sentry = Enemy(SCRIPTED_ENEMY, 0);
  sentry.gravity = true;
  sentry.script = SENTRY_SCRIPT;
  AddEnemy(SENTRY, Sentry(), sentry, atlas, pack);
  AddEnemy(TRAINING_DUMMY, Dummy(), Enemy(NATIVE_ENEMY, DUMMY_BEHAVIOUR), atlas, pack);
  AddEnemy(GHOST_SKULL, Skull(), Enemy(NATIVE_ENEMY, SKULL_BEHAVIOUR), atlas, pack);
}

void WriteEnemyRoom(const std::string& root) {
  Content::LevelBuilder room = WalledRoom(TRAINING_LEVEL, TRAINING_LEFT, TRAINING_RIGHT, -7, 7, 0);
  room.place(SENTRY, -6, -4, 1, 2);
  room.number("speed", 0.3).number("range", 0.3);
  // A game started in the room puts the player at (0, 0), columns -0.5 to 0.5 (a level
  // holds no start of its own): the dummy stands beside it there, short of the doorway.
  room.place(TRAINING_DUMMY, 2, -4, 1, 2);
  // The room gives its objects the ids of their records, in order.
  const int skull = static_cast<int>(room.data.records.size());
  room.place(GHOST_SKULL, 8, -1);
  // The skull flies out of the room; the gate, a band along its row whose ends lie a cell
  // and more beyond the walls, sends the next one through after it.
  room.place(TRIGGER_ZONE, -14, -1, 28, 1);
  room.last().script = SKULL_GATE_SCRIPT;
  room.number("skull", skull);
  PlaceShowcaseDoor(room);
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

} // namespace Velkor::Sample
