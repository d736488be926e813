#include "samplecontent/hazardpuzzles.h"

#include "content/levelwriter.h"
#include "samplecontent/bestiary.h"
#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"
#include "samplecontent/traversal.h"
#include "samplecontent/walledroom.h"
#include "samplecontent/showcasedoor.h"

#include <cmath>

namespace Velkor::Sample {

namespace {

constexpr int TILE = 16;
constexpr int32_t NATIVE = 6;

const Rgba BARK{96, 64, 36, 255};
const Rgba ROOT_DARK{60, 40, 24, 255};
const Rgba FLAME{255, 150, 30, 255};
const Rgba FLAME_CORE{255, 236, 160, 255};
const Rgba ICE{150, 220, 240, 220};
const Rgba ICE_LIGHT{230, 250, 255, 255};
const Rgba IRON{80, 84, 96, 255};
const Rgba MAGNET_RED{190, 50, 50, 255};
const Rgba SPARK{120, 220, 255, 255};
const Rgba STEEL{180, 184, 196, 255};
const Rgba SLIME_GREEN{90, 190, 80, 210};
const Rgba DANGER{200, 40, 40, 120};
const Rgba COPPER{196, 110, 50, 255};
const Rgba COPPER_DARK{120, 60, 30, 255};

// A map entity of object type 6 with this behaviour; solid ones push other bodies out.
SurfaceProperty Entity(int32_t behaviour, bool solid, bool moves = false) {
  SurfaceProperty property;
  property.type = NATIVE;
  property.behaviour = behaviour;
  property.physics = moves ? 1 : 0;
  property.resolve = solid;
  property.activated = true;
  return property;
}

Sheet RootsSheet() {
  Sheet sheet = Frames(TILE, 2 * TILE);
  AddTrack(sheet, "default", 1, 1, TILE, 2 * TILE, [](Painter& p, int) {
    for (int strand = 0; strand < 4; ++strand)
      for (int y = 0; y < 2 * TILE; ++y) {
        const int x = 2 + strand * 3 + static_cast<int>(std::lround(std::sin((y + strand * 5) / 4.0)));
        p.fill(x, y, 2, 1, strand % 2 == 0 ? BARK : ROOT_DARK);
      }
  });
  AddDies(sheet, BARK);
  return sheet;
}

Sheet FlameSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 3, 8, TILE, TILE, [](Painter& p, int i) {
    Disc(p, 8, 10 - i, 4.0 + i % 2, FLAME);
    Disc(p, 8, 11 - i, 2.0, FLAME_CORE);
  });
  AddTrack(sheet, "dies", 3, 8, TILE, TILE, [](Painter& p, int i) { Disc(p, 8, 11, 3.0 - i, FLAME); });
  AddTrack(sheet, "dies_dummy", 1, 1, TILE, TILE, [](Painter&, int) {});
  return sheet;
}

void DrawCrystal(Painter& p, int size) {
  for (int y = 0; y < size; ++y) {
    const int half = std::min(y, size - 1 - y) / 2 + size / 4;
    p.fill(size / 2 - half, y, 2 * half, 1, ICE);
  }
  p.fill(size / 2 - 1, 2, 2, size - 4, ICE_LIGHT);
}

Sheet IceSheet() {
  Sheet sheet = Frames(2 * TILE, 2 * TILE);
  AddTrack(sheet, "default", 1, 1, 2 * TILE, 2 * TILE, [](Painter& p, int) { DrawCrystal(p, 2 * TILE); });
  AddDies(sheet, ICE_LIGHT);
  return sheet;
}

Sheet IcePiecesSheet() {
  Sheet sheet = Frames(TILE, TILE);
  for (int n = 1; n <= 12; ++n)
    AddTrack(sheet, "piece_" + std::to_string(n), 1, 1, TILE, TILE, [n](Painter& p, int) {
      const int w = 3 + n % 4, h = 3 + (n * 7) % 5;
      p.fill(8 - w / 2, 8 - h / 2, w, h, n % 2 == 0 ? ICE : ICE_LIGHT);
    });
  AddDies(sheet, ICE);
  return sheet;
}

void DrawMagnet(Painter& p, int inset) {
  p.fill(inset, inset, TILE - 2 * inset, TILE - 2 * inset, IRON);
  p.fill(inset + 2, inset + 2, TILE / 2 - inset - 2, TILE - 2 * inset - 4, MAGNET_RED);
}

Sheet MagnetSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [](Painter& p, int) { DrawMagnet(p, 0); });
  AddTrack(sheet, "phase", 4, 8, TILE, TILE, [](Painter& p, int i) { DrawMagnet(p, 6 - 2 * i); });
  AddTrack(sheet, "invisible", 1, 1, TILE, TILE, [](Painter&, int) {});
  AddDies(sheet, IRON);
  return sheet;
}

Sheet OrbSheet() {
  Sheet sheet = Frames(2 * TILE, 2 * TILE);
  AddTrack(sheet, "default", 1, 1, 2 * TILE, 2 * TILE, [](Painter& p, int) {
    Disc(p, 16, 16, 12, IRON);
    Disc(p, 16, 16, 6, MAGNET_RED);
  });
  AddTrack(sheet, "phase", 4, 8, 2 * TILE, 2 * TILE, [](Painter& p, int i) { Disc(p, 16, 16, 3.0 * (i + 1), IRON); });
  AddTrack(sheet, "invisible", 1, 1, 2 * TILE, 2 * TILE, [](Painter&, int) {});
  AddTrack(sheet, "elec", 4, 12, 2 * TILE, 2 * TILE, [](Painter& p, int i) {
    Disc(p, 16, 16, 12, IRON);
    Disc(p, 16, 16, 4.0 + 2 * (i % 2), SPARK);
  });
  AddDies(sheet, SPARK);
  return sheet;
}

// The orb's four quarters, flying apart; "default" sets how long they fly.
Sheet OrbPartsSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 4, 4, TILE, TILE, [](Painter& p, int i) { Disc(p, 8, 8, 6.0 - i, IRON); });
  for (int q = 0; q < 4; ++q)
    AddTrack(sheet, "_" + std::to_string(q), 1, 1, TILE, TILE, [q](Painter& p, int) {
      p.fill(q % 2 == 0 ? 4 : 0, q < 2 ? 4 : 0, 12, 12, IRON);
    });
  AddDies(sheet, IRON);
  return sheet;
}

// Copper windings on an iron plate, sparks crackling over them: what the orbs burst on.
Sheet SparkCoilSheet() {
  Sheet sheet = Frames(2 * TILE, TILE);
  AddTrack(sheet, "default", 4, 10, 2 * TILE, TILE, [](Painter& p, int i) {
    p.fill(0, 12, 2 * TILE, 4, IRON);
    for (int turn = 0; turn < 7; ++turn) p.fill(3 + turn * 4, 5, 2, 7, turn % 2 == 0 ? COPPER : COPPER_DARK);
    p.fill(2, 8, 2 * TILE - 4, 1, COPPER_DARK);
    for (int spark = 0; spark < 3; ++spark) {
      const int x = 4 + ((spark * 11 + i * 7) % 24);
      p.fill(x, 1 + (spark + i) % 3, 1, 4, SPARK);
      p.fill(x + 1, 2 + (spark + i) % 2, 1, 2, SPARK);
    }
  });
  return sheet;
}

Sheet Plain(const Rgba& colour, const std::function<void(Painter&)>& draw) {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [&draw](Painter& p, int) { draw(p); });
  AddDies(sheet, colour);
  return sheet;
}

Sheet SawSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 4, 16, TILE, TILE, [](Painter& p, int i) {
    Disc(p, 8, 8, 7, STEEL);
    for (int tooth = 0; tooth < 4; ++tooth) {
      const double a = (tooth + i / 4.0) * M_PI / 2;
      p.fill(8 + static_cast<int>(std::lround(6 * std::cos(a))), 8 + static_cast<int>(std::lround(6 * std::sin(a))), 2,
             2, IRON);
    }
  });
  AddDies(sheet, STEEL);
  return sheet;
}

const std::string& Guide(int32_t type) { return GUIDES[static_cast<size_t>(type - FIRST_GUIDE_TYPE)]; }

} // namespace

void AddHazardPuzzlePictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddSheet(ROOTS, RootsSheet(), Entity(38, true), atlas, pack);
  AddSheet(ROOT_FLAMES, FlameSheet(), Entity(68, false), atlas, pack);
  AddSheet(ICE_BLOCK, IceSheet(), Entity(67, true), atlas, pack);
  AddSheet(ICE_PIECES, IcePiecesSheet(), Entity(66, false, true), atlas, pack);
  AddSheet(MAGNET_BLOCK, MagnetSheet(), Entity(32, true, true), atlas, pack);
  AddSheet(CONDUIT_ORB, OrbSheet(), Entity(72, true, true), atlas, pack);
  AddSheet(CONDUIT_PARTS, OrbPartsSheet(), Entity(46, false, true), atlas, pack);
  SurfaceProperty coil;
  coil.type = 38;
  coil.resolve = false;
  coil.script = SPARK_COIL_SCRIPT;
  AddSheet(SPARK_COIL, SparkCoilSheet(), coil, atlas, pack);
  AddSheet(CHAIN_ANCHOR, Plain(IRON, [](Painter& p) { p.fill(4, 4, 8, 8, IRON); }), Entity(54, false), atlas, pack);
  AddSheet(CHAIN_LINK, Plain(STEEL, [](Painter& p) { p.frame(5, 5, 6, 6, STEEL); }), Entity(55, false, true), atlas,
           pack);
  AddSheet(SPIKE_BALL, Plain(STEEL, [](Painter& p) {
             Disc(p, 8, 8, 5, IRON);
             for (int k = 0; k < 4; ++k) p.fill(k % 2 == 0 ? 7 : 1 + 12 * (k / 2), k % 2 == 0 ? 1 + 12 * (k / 2) : 7, 2, 2, STEEL);
           }),
           Entity(56, false, true), atlas, pack);
  AddSheet(DAMAGE_BLOCK, Plain(DANGER, [](Painter& p) { p.fill(0, 0, TILE, TILE, DANGER); }), Entity(47, false), atlas,
           pack);
  AddSheet(SPIKE_BLOCK, Plain(STEEL, [](Painter& p) {
             p.fill(0, 10, TILE, 6, IRON);
             for (int s = 0; s < 4; ++s) p.fill(s * 4 + 1, 2, 2, 8, STEEL);
           }),
           Entity(48, true), atlas, pack);
  AddSheet(SLIME, Plain(SLIME_GREEN, [](Painter& p) { p.fill(0, 3, TILE, 13, SLIME_GREEN); }), Entity(71, true), atlas,
           pack);
  AddSheet(SAW_BLADE, SawSheet(), Entity(74, false, true), atlas, pack);
}

void PlaceHazardPuzzles(Content::LevelBuilder& room, float left, float floorTop) {
  // Roots two cells tall, stacked two cells apart into one wall: the lantern's fire on any
  // of them burns them all. Their centres sit on whole cells.
  for (int i = 0; i < 3; ++i) room.place(ROOTS, left + 3.5f, floorTop + 2.0f + 2.0f * i, 1, 2);

  // An ice block the wand's bolt shatters, then the magnet block for the magnet.
  room.place(ICE_BLOCK, left + 8, floorTop + 2, 2, 2);
  room.place(MAGNET_BLOCK, left + 12, floorTop + 1);
  room.number("speed", 0.4);
  // Two orbs, each its own colour, half a cell off the ends of the spark coil in the floor
  // between them. A pulled orb comes up to the player and stops there: from anywhere on
  // the coil the magnet reaches either orb and drags it onto the coil's near half, where it
  // bursts.
  room.place(CONDUIT_ORB, left + 14.5f, floorTop + 2, 2, 2);
  room.text("color", "blue");
  room.place(SPARK_COIL, left + 17, floorTop + 1, 2, 1);
  room.place(CONDUIT_ORB, left + 19.5f, floorTop + 2, 2, 2);
  room.text("color", "red");

  // A spiked ball on a chain of five that sweeps just over the player's head.
  room.place(CHAIN_ANCHOR, left + 25, floorTop + 7);
  room.number("length", 5).number("damage", 1);

  // A saw blade round a loop of guides: right along the top, down, left and up again.
  const float top = floorTop + 6, bottom = floorTop + 1, west = left + 31, east = left + 37;
  room.place(Guide(13), west, top);
  room.place(Guide(14), east, top);
  room.place(Guide(12), east, bottom);
  room.place(Guide(11), west, bottom);
  room.place(Guide(10), west + 2, top, 2, 1);
  room.place(SAW_BLADE, west + 2, top);

  // The contact hazards at the far end: an unseen burning zone, spikes and slime.
  room.place(DAMAGE_BLOCK, left + 40, floorTop + 1);
  room.place(SPIKE_BLOCK, left + 41, floorTop + 1);
  room.place(SLIME, left + 43, floorTop + 1);
}

void AddHazardPuzzleTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  english.emplace_back("boss.conduit", "Conduit orb");
  swedish.emplace_back("boss.conduit", "Ledarklot");
}

void WriteHazardsRoom(const std::string& root) {
  constexpr int LEFT = HAZARDS_LEFT, RIGHT = HAZARDS_RIGHT, BOTTOM = -7, TOP = 7;
  Content::LevelBuilder room = WalledRoom(HAZARDS_LEVEL, LEFT, RIGHT, BOTTOM, TOP, TOP - 1, HAZARDS_SCRIPT, true);
  PlaceHazardPuzzles(room, LEFT + 2, BOTTOM + 1);
  PlaceShowcaseDoor(room);
  // The room's script starts a boss fight; going back through the doorway (placed last)
  // ends it, so that the orbs' meter stays behind.
  room.text("leaving", "EndBossFight");
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

} // namespace Velkor::Sample
