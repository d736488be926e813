/*
 * Draws the pictures of the puzzle room's objects and writes the level that uses them.
 * AddPuzzlePictures builds a sheet per kind of object and stores it in the pack under a resource
 * key, together with its object type and behaviour number. WritePuzzlesRoom builds the walled
 * room, lets PlaceTriggerPuzzles and PlaceShowcaseDoor add to it, then writes it to disk. The two
 * halves meet through the resource keys alone, so an object placed here needs a picture registered
 * under the same key.
 */
#include "samplecontent/puzzles.h"

#include "content/levelwriter.h"
#include "resources/gemkeys.h"
#include "physics/phys.h"
#include "samplecontent/bestiary.h"
#include "samplecontent/pictures.h"
#include "samplecontent/walledroom.h"
#include "samplecontent/showcasedoor.h"

namespace Velkor::Sample {

namespace {

constexpr int TILE = 16;
// The object type shared by all the pictures here; the behaviour number passed to Placed tells the
// kinds apart.
constexpr int32_t NATIVE = 6;

const Rgba STEEL{150, 156, 170, 255};
const Rgba DARK_STEEL{60, 64, 76, 255};
const Rgba FIELD{120, 200, 255, 150};
const Rgba FIELD_CORE{230, 250, 255, 220};
const Rgba POISON{110, 200, 60, 230};
const Rgba POISON_DARK{50, 110, 30, 255};
const Rgba AMBER{240, 170, 40, 255};
const Rgba CLOCK_FACE{236, 228, 200, 255};
// Indexed by the number in the track names hue_0 to hue_3, so reordering the colours changes what
// each track shows.
const Rgba HUES[4] = {{250, 80, 70, 255}, {240, 170, 60, 255}, {120, 190, 240, 255}, {70, 80, 200, 255}};
// Green, blue, red, purple: the same order as GEMS and the sparkle keys, which AddPuzzlePictures
// walks with one index.
const Rgba GEM_COLOURS[4] = {{60, 220, 150, 255}, {70, 120, 250, 255}, {230, 50, 60, 255}, {170, 70, 230, 255}};
const Rgba SHINE{250, 250, 255, 255};

// Placed furniture: solid unless the kind says otherwise.
SurfaceProperty Placed(int32_t behaviour, bool solid) {
  SurfaceProperty property;
  property.type = NATIVE;
  property.behaviour = behaviour;
  property.activated = true;
  // Resolve makes the body push others out; with false it can be overlapped, as gems and force
  // fields must be.
  property.resolve = solid;
  return property;
}

// A cracked block, then its four quarters as fragments.
Sheet GemBlockSheet() {
  Sheet sheet = Frames(TILE, TILE);
  const auto stone = [](Painter& p, int x0, int y0, int size) {
    p.fill(x0, y0, size, size, STEEL);
    p.frame(x0, y0, size, size, DARK_STEEL);
  };
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [stone](Painter& p, int) {
    stone(p, 0, 0, TILE);
    // The crack runs down to the right from (4, 3) to (9, 10); the i / 2 term skips a row at every
    // second step.
    for (int i = 0; i < 6; ++i) p.put(4 + i, 3 + i + i / 2, DARK_STEEL);
  });
  // Each quarter keeps its place in a full-size frame, so the fragments line up with the whole
  // block: part 3 gives part_4 at (8, 8), the lower right.
  for (int part = 0; part < 4; ++part)
    AddTrack(sheet, "part_" + std::to_string(part + 1), 1, 1, TILE, TILE,
             [stone, part](Painter& p, int) { stone(p, (part % 2) * 8, (part / 2) * 8, 8); });
  AddDies(sheet, STEEL);
  return sheet;
}

Sheet HueBlockSheet() {
  Sheet sheet = Frames(TILE, TILE);
  for (int phase = 0; phase < 4; ++phase)
    AddTrack(sheet, "hue_" + std::to_string(phase), 1, 1, TILE, TILE, [phase](Painter& p, int) {
      p.fill(0, 0, TILE, TILE, HUES[phase]);
      p.frame(0, 0, TILE, TILE, DARK_STEEL);
      p.fill(6, 6, 4, 4, SHINE);
    });
  AddDies(sheet, HUES[0]);
  return sheet;
}

Sheet FakeSpikeSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [](Painter& p, int) {
    // Four spikes, four pixels apart, drawn upwards from row 15. The lower five rows are two
    // pixels wide and the upper five one, since h / 5 turns from 0 to 1: the first covers columns
    // 1 and 2, then column 2.
    for (int s = 0; s < 4; ++s)
      for (int h = 0; h < 10; ++h) p.fill(s * 4 + 1 + h / 5, 15 - h, 2 - h / 5, 1, STEEL);
  });
  AddDies(sheet, STEEL);
  return sheet;
}

Sheet ForceFieldSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 4, 12, TILE, TILE, [](Painter& p, int i) {
    p.fill(0, 0, TILE, TILE, FIELD);
    // The remainder by 12 leaves room for a streak four pixels wide inside the 16-pixel frame. In
    // frame 1 at row 4, (20 + 3) % 12 = 11, so the streak covers columns 11 to 14.
    for (int y = i % 2; y < TILE; y += 3) p.fill((y * 5 + i * 3) % 12, y, 4, 1, FIELD_CORE);
  });
  AddDies(sheet, FIELD);
  return sheet;
}

Sheet PoisonLockSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 2, 4, TILE, TILE, [](Painter& p, int i) {
    p.fill(2, 0, 12, TILE, POISON);
    // The spots start one row lower in the second frame, which makes them seem to drip; y % 3
    // staggers them over columns 3 to 5.
    for (int y = i; y < TILE; y += 4) p.fill(3 + y % 3, y, 2, 2, POISON_DARK);
  });
  AddDies(sheet, POISON);
  return sheet;
}

Sheet TimeSwitchSheet() {
  Sheet sheet = Frames(TILE, TILE);
  const auto clock = [](Painter& p, int hand, const Rgba& rim) {
    // The rim goes first: the smaller face drawn over it leaves a ring.
    Disc(p, 8, 8, 7.0, rim);
    Disc(p, 8, 8, 5.0, CLOCK_FACE);
    p.fill(8, 4, 1, 4, DARK_STEEL);
    p.fill(8, 8, hand, 1, DARK_STEEL);
  };
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [clock](Painter& p, int) { clock(p, 1, DARK_STEEL); });
  // The horizontal hand grows from one pixel to four over the frames, so a running switch differs
  // from a resting one in movement as well as in its amber rim.
  AddTrack(sheet, "activated", 4, 4, TILE, TILE, [clock](Painter& p, int i) { clock(p, 1 + i, AMBER); });
  AddDies(sheet, AMBER);
  return sheet;
}

Sheet TimeBlockSheet() {
  Sheet sheet = Frames(TILE, TILE);
  // At rest a hollow outline, matching the non-solid body it is registered with; the activated
  // track fills it in.
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [](Painter& p, int) { p.frame(0, 0, TILE, TILE, AMBER); });
  AddTrack(sheet, "activated", 1, 1, TILE, TILE, [](Painter& p, int) {
    p.fill(0, 0, TILE, TILE, AMBER);
    p.frame(0, 0, TILE, TILE, DARK_STEEL);
  });
  AddDies(sheet, AMBER);
  return sheet;
}

Sheet GemSheet(const Rgba& colour) {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 2, 3, TILE, TILE, [colour](Painter& p, int i) {
    for (int row = 0; row < 8; ++row) {
      // Half the row's width: 2, 3, 4 for the top rows, then 6 down to 2. Row 3 thus starts at
      // column 2 and is 12 pixels wide.
      const int half = row < 3 ? 2 + row : 9 - row;
      p.fill(8 - half, 4 + row, 2 * half, 1, colour);
    }
    p.put(6 + i, 6, SHINE);
  });
  AddDies(sheet, colour);
  return sheet;
}

Sheet SparkleSheet(const Rgba& colour) {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "explode", 4, 12, TILE, TILE, [colour](Painter& p, int i) {
    for (int d = 0; d < 4; ++d) {
      const int reach = 2 + i * 2;
      // Even d moves the spark left or right, odd d up or down. In the first frame reach is 2, so
      // d = 0 lands on (6, 8) and d = 3 on (8, 10).
      p.put(8 + (d % 2 == 0 ? d - 1 : 0) * reach, 8 + (d % 2 == 1 ? d - 2 : 0) * reach, SHINE);
    }
    // The core shrinks from radius 3.0 to 1.2 while the sparks fly outwards.
    Disc(p, 8, 8, 3.0 - i * 0.6, colour);
  });
  // Draws nothing, so the burst leaves no picture behind.
  AddTrack(sheet, "post_explode", 1, 1, TILE, TILE, [](Painter&, int) {});
  AddDies(sheet, colour);
  return sheet;
}

} // namespace

void AddPuzzlePictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddSheet(GEM_BLOCK, GemBlockSheet(), Placed(15, true), atlas, pack);
  AddSheet(HUE_BLOCK, HueBlockSheet(), Placed(17, true), atlas, pack);
  AddSheet(FAKE_SPIKE, FakeSpikeSheet(), Placed(18, false), atlas, pack);
  // The three fields share one picture; the behaviour, 19 to 21, sets them apart and must follow
  // the order of FORCE_FIELDS.
  for (int i = 0; i < 3; ++i) AddSheet(FORCE_FIELDS[i], ForceFieldSheet(), Placed(19 + i, false), atlas, pack);
  AddSheet(POISON_LOCK, PoisonLockSheet(), Placed(22, true), atlas, pack);
  AddSheet(TIME_BLOCK_SWITCH, TimeSwitchSheet(), Placed(43, false), atlas, pack);
  AddSheet(TIME_BLOCK, TimeBlockSheet(), Placed(44, false), atlas, pack);
  const std::string sparkles[4] = {Res::Particles::Sparkle::Green, Res::Particles::Sparkle::Blue,
                                   Res::Particles::Sparkle::Red, Res::Particles::Sparkle::Purple};
  for (int i = 0; i < 4; ++i) {
    // Behaviours 49 to 52 follow the order of GEMS, so a gem inserted in the middle would shift
    // the behaviour of those after it.
    AddSheet(GEMS[i], GemSheet(GEM_COLOURS[i]), Placed(49 + i, false), atlas, pack);
    AddSheet(sparkles[i], SparkleSheet(GEM_COLOURS[i]), Placed(62, false), atlas, pack);
  }
}

void PlaceTriggerPuzzles(Content::LevelBuilder& room) {
  // Far left: two switches, each over its own area of the room script. The first bridges
  // the gap to a ledge for a while, the second raises a pillar.
  room.place(TIME_BLOCK_SWITCH, -12, -5);
  // Properties are set straight after placing the object they belong to; the bridge's blocks must
  // therefore come later.
  room.number("block_time_live", 8).text("id", "bridge");
  for (int x = -20; x <= -17; ++x) room.place(TIME_BLOCK, static_cast<float>(x), -3);
  // The ledge reaches the left wall at column -24, and the four time blocks adjoin its right end.
  for (int x = -23; x <= -21; ++x) room.place(STONE_TILE, static_cast<float>(x), -3);
  room.place(TIME_BLOCK_SWITCH, -15, -5);
  room.number("block_time_live", 5).text("id", "pillar");
  for (int y = -5; y <= -3; ++y) room.place(TIME_BLOCK, -14, static_cast<float>(y));

  // Left of the landing place: a gem inside a breakable block, the other three in the air.
  room.place(GEM_BLOCK, -6, -5);
  // The same cell as the block, so the gem is hidden until the block breaks.
  room.place(GEMS[0], -6, -5);
  for (int i = 1; i < 4; ++i) room.place(GEMS[i], -9.0f + i, -2);

  // Right of it, behind a step that stops a player walking from the landing place: force
  // fields of each shape, one after another.
  for (int y = -5; y <= -4; ++y) room.place(STONE_TILE, 2, static_cast<float>(y));
  const float offsets[] = {0.0f, 0.4f, 0.8f, 1.2f};
  for (int i = 0; i < 4; ++i) {
    // The position names the top row: two cells high from row -4 covers rows -4 and -5. The
    // columns are 4, 6, 8 and 10, and i % 3 makes the fourth field a small one again.
    room.place(FORCE_FIELDS[i % 3], 4.0f + i * 2, -4, 1, 2);
    room.number("time", 1.2).number("offset", offsets[i]);
  }

  // Further right: the hue blocks, spikes that are not there, and the poison lock.
  for (int x = 14; x <= 16; ++x) room.place(HUE_BLOCK, static_cast<float>(x), -3);
  for (int x = 18; x <= 19; ++x) room.place(FAKE_SPIKE, static_cast<float>(x), -5);
  for (int y = -5; y <= -3; ++y) room.place(POISON_LOCK, 22, static_cast<float>(y));
}

void WritePuzzlesRoom(const std::string& root) {
  Content::LevelBuilder room = WalledRoom(PUZZLES_LEVEL, PUZZLES_LEFT, PUZZLES_RIGHT, -7, 7, 7, PUZZLES_SCRIPT);
  PlaceTriggerPuzzles(room);
  // Throws std::logic_error if no cavern doorway leads to this level, which happens before
  // anything is written.
  PlaceShowcaseDoor(room);
  // The hazards' placements join here, in columns 25 to 47.
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

} // namespace Velkor::Sample
