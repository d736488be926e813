#include "samplecontent/bestiary2.h"

#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "samplecontent/bestiary.h"
#include "samplecontent/pictures.h"
#include "samplecontent/traversal.h"
#include "samplecontent/walledroom.h"
#include "samplecontent/showcasedoor.h"

#include <cmath>

namespace Velkor::Sample {

namespace {

constexpr int TILE = 16;

const Rgba SPARK{120, 220, 255, 255};
const Rgba SPARK_CORE{240, 250, 255, 255};
const Rgba FLESH{170, 120, 150, 255};
const Rgba CLAW{230, 220, 200, 255};
const Rgba SCALE{60, 140, 120, 255};
const Rgba LURE{250, 240, 120, 255};
const Rgba GLOW{160, 255, 200, 170};
const Rgba INK{40, 30, 70, 255};
const Rgba IRIS{200, 40, 60, 255};
const Rgba WHITE{240, 236, 230, 255};
const Rgba BRASS{200, 160, 70, 255};
const Rgba BRASS_DARK{120, 90, 40, 255};
const Rgba GREEN_FIRE{90, 230, 120, 255};
const Rgba GREEN_CORE{210, 255, 200, 255};
const Rgba FOAM{200, 230, 255, 200};
const Rgba FLAME{255, 150, 30, 255};

// The brazier's width: the gear walker spends longer in its fire than the time between two
// flares, so one flare always catches it, and the next comes after it has burnt out.
constexpr int BRAZIER_CELLS = 4;
constexpr double BRAZIER_EVERY = 1.2;

Sheet BulletSheet() {
  const int s = 2 * TILE;
  Sheet sheet = Frames(s, s);
  AddTrack(sheet, "default", 2, 10, s, s, [](Painter& p, int i) {
    Disc(p, 16, 16, 6.0 + i, SPARK);
    Disc(p, 16, 16, 3.0, SPARK_CORE);
  });
  AddTrack(sheet, "fade_out", 4, 8, s, s, [](Painter& p, int i) { Disc(p, 16, 16, 6.0 - i * 1.5, SPARK); });
  AddDies(sheet, SPARK);
  return sheet;
}

// An arm risen by rise pixels out of the ground, its claw open by open pixels.
void DrawArm(Painter& p, int rise, int open) {
  p.fill(6, 32 - rise, 4, rise, FLESH);
  if (rise > 6) {
    p.fill(4 - open, 32 - rise, 2, 4, CLAW);
    p.fill(10 + open, 32 - rise, 2, 4, CLAW);
  }
}

// Lying in wait, a hand out of the ground with its claw shut, so a player sees it coming.
Sheet ArmSheet() {
  Sheet sheet = Frames(TILE, 2 * TILE);
  AddTrack(sheet, "idle", 1, 1, TILE, 2 * TILE, [](Painter& p, int) { DrawArm(p, 9, 0); });
  AddTrack(sheet, "prepare", 2, 6, TILE, 2 * TILE, [](Painter& p, int i) { DrawArm(p, 10 + i * 4, 1); });
  AddTrack(sheet, "attack", 4, 8, TILE, 2 * TILE, [](Painter& p, int i) { DrawArm(p, 20 + i * 3, 3 - i); });
  AddTrack(sheet, "dummy", 1, 1, TILE, 2 * TILE, [](Painter& p, int) { DrawArm(p, 12, 0); });
  AddDies(sheet, FLESH);
  return sheet;
}

void DrawFish(Painter& p, int size, int tail, const Rgba& body) {
  Disc(p, size / 2.0, size / 2.0, size / 3.5, body);
  p.fill(size - 6, size / 2 - 3 + tail, 4, 6, body);
  p.put(size / 3, size / 2 - 2, INK);
  Disc(p, size / 3.0, size / 5.0, 2.0, LURE);
}

Sheet BulbFishSheet() {
  const int s = 2 * TILE;
  Sheet sheet = Frames(s, s);
  AddTrack(sheet, "swimming", 2, 4, s, s, [](Painter& p, int i) { DrawFish(p, 32, i * 2 - 1, SCALE); });
  AddDies(sheet, SCALE);
  return sheet;
}

Sheet GlowFishSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 2, 4, TILE, TILE, [](Painter& p, int i) { DrawFish(p, 16, i, GLOW); });
  AddTrack(sheet, "materialize", 4, 4, TILE, TILE, [](Painter& p, int i) {
    DrawFish(p, 16, 0, GLOW);
    Disc(p, 8, 8, 1.5 + i, SCALE);
  });
  AddDies(sheet, GLOW);
  return sheet;
}

Sheet NoteSheet() {
  Sheet sheet = Frames(TILE, TILE);
  for (int n = 0; n < 7; ++n)
    AddTrack(sheet, "_" + std::to_string(n), 1, 1, TILE, TILE, [n](Painter& p, int) {
      Disc(p, 6, 11, 3.0, INK);
      p.fill(8, 3, 1, 8, INK);
      p.fill(8, 3, 2 + n % 3, 2, INK);
    });
  AddDies(sheet, INK);
  return sheet;
}

void DrawEye(Painter& p, int open) {
  Disc(p, 8, 8, 2.0 + open * 1.5, WHITE);
  if (open > 1) Disc(p, 8, 8, 2.0, IRIS);
}

Sheet SmallEyeSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "invisible", 1, 1, TILE, TILE, [](Painter&, int) {});
  AddTrack(sheet, "phase_in", 4, 8, TILE, TILE, [](Painter& p, int i) { DrawEye(p, i); });
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [](Painter& p, int) { DrawEye(p, 4); });
  AddDies(sheet, IRIS);
  return sheet;
}

Sheet GearWalkerSheet() {
  const int s = 2 * TILE;
  Sheet sheet = Frames(s, s);
  AddTrack(sheet, "default", 2, 4, s, s, [](Painter& p, int i) {
    Disc(p, 16, 14, 10.0, BRASS_DARK);
    Disc(p, 16, 14, 7.0, BRASS);
    for (int t = 0; t < 4; ++t) p.fill(15 + (t % 2 == 0 ? (t - 1) * 11 : 0), 13 + (t % 2 == 1 ? (t - 2) * 11 : 0), 3, 3, BRASS_DARK);
    p.fill(8 + i * 2, 26, 3, 6, BRASS_DARK);
    p.fill(21 - i * 2, 26, 3, 6, BRASS_DARK);
  });
  AddDies(sheet, BRASS);
  return sheet;
}

void DrawColumn(Painter& p, int height, int flicker) {
  for (int y = 0; y < height; ++y) p.fill(5 + (y + flicker) % 2, 32 - y, 6 - (y * 4) / 32, 1, GREEN_FIRE);
  if (height > 6) Disc(p, 8, 32 - height / 3.0, 2.0, GREEN_CORE);
}

Sheet NecroFireSheet() {
  Sheet sheet = Frames(TILE, 2 * TILE);
  AddTrack(sheet, "burn_up", 4, 8, TILE, 2 * TILE, [](Painter& p, int i) { DrawColumn(p, 6 + i * 6, i); });
  AddTrack(sheet, "burn", 4, 8, TILE, 2 * TILE, [](Painter& p, int i) { DrawColumn(p, 28 + i % 2 * 2, i); });
  AddTrack(sheet, "burn_down", 4, 8, TILE, 2 * TILE, [](Painter& p, int i) { DrawColumn(p, 24 - i * 6, i); });
  AddDies(sheet, GREEN_FIRE);
  return sheet;
}

Sheet BubbleSheet() {
  const int s = 2 * TILE;
  Sheet sheet = Frames(s, s);
  AddTrack(sheet, "default", 1, 1, s, s, [](Painter& p, int) {
    Disc(p, 16, 16, 12.0, FOAM);
    Disc(p, 16, 16, 10.0, Rgba{0, 0, 0, 0});
    Disc(p, 14, 18, 3.0, INK);
    p.fill(16, 10, 1, 8, INK);
  });
  AddDies(sheet, FOAM);
  return sheet;
}

Sheet SpewSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [](Painter& p, int) { Disc(p, 8, 8, 5.0, FOAM); });
  AddTrack(sheet, "block", 3, 12, TILE, TILE, [](Painter& p, int i) {
    for (int d = 0; d < 4; ++d) p.put(8 + (d % 2 == 0 ? d - 1 : 0) * (2 + i * 2), 8 + (d % 2 == 1 ? d - 2 : 0) * (2 + i * 2), FOAM);
  });
  AddDies(sheet, FOAM);
  return sheet;
}

// A long trough of coals on legs, a flame on each of its cells.
Sheet BrazierSheet() {
  const int w = BRAZIER_CELLS * TILE;
  Sheet sheet = Frames(w, 2 * TILE);
  AddTrack(sheet, "default", 3, 6, w, 2 * TILE, [w](Painter& p, int i) {
    p.fill(2, 22, w - 4, 4, BRASS_DARK);
    p.fill(6, 26, 4, 6, BRASS_DARK);
    p.fill(w - 10, 26, 4, 6, BRASS_DARK);
    for (int c = 0; c < BRAZIER_CELLS; ++c) {
      const int flicker = (i + c) % 3;
      Disc(p, c * TILE + 8, 16 - flicker, 5.0 + flicker, FLAME);
      Disc(p, c * TILE + 8, 18, 2.5, WHITE);
    }
  });
  return sheet;
}

Sheet HarpoonSheet() {
  Sheet sheet = Frames(TILE, 2 * TILE);
  AddTrack(sheet, "default", 1, 1, TILE, 2 * TILE, [](Painter& p, int) {
    p.fill(7, 0, 2, 24, BRASS_DARK);
    for (int row = 0; row < 8; ++row) p.fill(8 - row / 2, 24 + row, 1 + row, 1, WHITE);
  });
  AddDies(sheet, WHITE);
  return sheet;
}

} // namespace

void AddBestiary2Pictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddSheet(CONDUIT_BULLET, BulletSheet(), Creature(37), atlas, pack);
  AddSheet(GRASPING_ARM, ArmSheet(), Creature(53), atlas, pack);
  AddSheet(BULB_FISH, BulbFishSheet(), Creature(69), atlas, pack);
  AddSheet(GLOW_FISH, GlowFishSheet(), Creature(70), atlas, pack);
  AddSheet(MUSIC_NOTE, NoteSheet(), Creature(36), atlas, pack);
  AddSheet(SMALL_EYE, SmallEyeSheet(), Creature(78), atlas, pack);
  AddSheet(GEAR_WALKER, GearWalkerSheet(), Creature(76), atlas, pack);
  AddSheet(NECRO_FIRE, NecroFireSheet(), Creature(75), atlas, pack);
  AddSheet(NOTE_BUBBLE, BubbleSheet(), Creature(77), atlas, pack);
  AddSheet(BUBBLE_SPEW, SpewSheet(), Creature(79), atlas, pack);
  SurfaceProperty brazier;
  brazier.type = 38;
  brazier.resolve = false;
  brazier.script = BRAZIER_SCRIPT;
  AddSheet(BRAZIER, BrazierSheet(), brazier, atlas, pack);
  SurfaceProperty harpoon;
  harpoon.physics = 1;
  harpoon.type = 46;
  harpoon.resolve = false;
  harpoon.script = HARPOON_SCRIPT;
  AddSheet(HARPOON, HarpoonSheet(), harpoon, atlas, pack);
}

void WriteBestiary2Room(const std::string& root) {
  constexpr int LEFT = BESTIARY2_LEFT, RIGHT = BESTIARY2_RIGHT, BOTTOM = -7, TOP = 7;
  Content::LevelBuilder room = WalledRoom(BESTIARY2_LEVEL, LEFT, RIGHT, BOTTOM, TOP, TOP - 1, BESTIARY2_SCRIPT, true);

  // The fish, in a tank of their own behind a wall from the floor to the ceiling: they swim
  // at the player and one touch takes all its hearts. A tough one that drops nothing, a
  // plain one, and a glow fish drifting so slowly that it stays in the tank all its life.
  for (int y = BOTTOM + 2; y < TOP; ++y) room.place(STONE_TILE, -13, static_cast<float>(y));
  room.place(BULB_FISH, -20, 3, 2, 2);
  room.number("hp", 4).boolean("loot", false);
  room.place(BULB_FISH, -16, 4, 2, 2);
  room.place(GLOW_FISH, -22, -2);
  room.number("vx", 0.03).number("vy", 0.015);
  // On the grass, not in it: its body drops onto the floor and the picture's foot stands where
  // the body's does, so the idle claw rises out of the ground. Placed a cell lower, the body
  // would start inside the grass and sink to the stone under it.
  room.place(GRASPING_ARM, -9, BOTTOM + 3, 1, 2);
  // The harpoon rises and falls outside the glass, out of the fish's reach and over the
  // player's head, dipping into the bubbles' path now and then: it pops some and misses
  // others, which burst into notes. The player stepping on the zone by the glass ends the
  // boss's creatures (the room stocks the tank again).
  room.place(HARPOON, -11, 4, 1, 2);
  room.number("range", 0.3);
  room.place(TRIGGER_ZONE, -12, -4, 1, 2);
  room.text("event", "ban_killed");

  // A stone gallery in the middle, where a game started here lands and the doorway from
  // the cavern stands: the creatures of the floor pass under it and the bullets over it.
  for (int x = -2; x <= 2; ++x) room.place(STONE_TILE, static_cast<float>(x), -3);

  // Necro fires one after another, right of the gallery; the room lights them again and again.
  const float delays[] = {0.0f, 0.5f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    room.place(NECRO_FIRE, 4.0f + i * 2.0f, -5, 1, 2);
    room.number("delay", delays[i]).number("damage", 4);
  }

  // The gear walker on a loop of corner guides, clockwise from a horizontal start, its
  // centre on the line through theirs; the brazier under the bottom side flares only while
  // the player stands near enough to watch, so the walker burns as it next comes by then.
  room.place(GUIDES[4], 10, 0);
  room.place(GUIDES[5], 18, 0);
  room.place(GUIDES[3], 18, -4);
  room.place(GUIDES[2], 10, -4);
  room.place(GUIDES[1], 13, 0, 2, 1);
  room.place(GEAR_WALKER, 12.5f, 0.5f, 2, 2);
  room.place(BRAZIER, 14, -4, BRAZIER_CELLS, 2);
  room.number("every", BRAZIER_EVERY).number("reach", 9);
  PlaceShowcaseDoor(room);
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

} // namespace Velkor::Sample
