/*
 * Paints the pictures of one generated room in code and lays out the room that uses them. The
 * sheet functions draw their frames through Frames or Still and name tracks over them;
 * AddTraversalPictures files the sheets under resource names, together with the property that sets
 * an object's type, solidity and script. WriteTraversalRoom then places objects by those names, so
 * both sides must agree. Pixel rows count down from the top of a picture, while grid rows count up
 * from the floor at -7.
 */
#include "samplecontent/traversal.h"

#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "samplecontent/painter.h"
#include "samplecontent/pictures.h"
#include "samplecontent/sheet.h"
#include "samplecontent/walledroom.h"
#include "samplecontent/showcasedoor.h"

#include <cmath>
#include <functional>

namespace Velkor::Sample {

namespace {

constexpr int CELL = 16;
// The type shared by everything Native makes; the behaviour number tells those objects apart.
constexpr int32_t NATIVE = 6;
constexpr float BEHIND = -0.1f;

const Rgba IRON{70, 72, 84, 255};
const Rgba DARK_IRON{40, 42, 50, 255};
const Rgba STEEL{168, 172, 186, 255};
const Rgba RUST{150, 74, 40, 255};
const Rgba WOOD{128, 84, 46, 255};
const Rgba DARK_WOOD{82, 52, 30, 255};
const Rgba MOSS_STONE{96, 110, 92, 255};
const Rgba DARK_STONE{58, 62, 60, 255};
const Rgba WATER_BLUE{40, 96, 180, 150};
const Rgba FOAM{210, 230, 250, 220};
const Rgba WIND_WHITE{220, 236, 244, 110};
const Rgba GLASS_DARK{28, 30, 60, 255};
const Rgba GLASS_LIT{214, 226, 255, 255};
const Rgba EMBER{255, 150, 60, 255};
const Rgba TOTEM{170, 120, 60, 255};

Content::Image Blank(int width, int height) { return Content::Image::Filled(width, height, 0, 0, 0, 0); }

SurfaceProperty Body(int32_t type, bool solid, int32_t physics = 0, bool activated = false) {
  SurfaceProperty property;
  property.type = type;
  property.resolve = solid;
  property.physics = physics;
  property.activated = activated;
  return property;
}

// The number goes into behaviour, not type, so the same value can stand for two things: Body(29)
// makes the trap machinery, Native(29) the moving block. Native also sets activated, which Body
// leaves off by default.
SurfaceProperty Native(int32_t behaviour, bool solid, int32_t physics = 0) {
  SurfaceProperty property = Body(NATIVE, solid, physics, true);
  property.behaviour = behaviour;
  return property;
}

// Changes its own copy and clears just the visible flag; type, behaviour and solidity stay as the
// caller set them.
SurfaceProperty Invisible(SurfaceProperty property) {
  property.visible = false;
  return property;
}

// Frames of one size, each drawn by draw(painter, frame index).
Sheet Frames(int width, int height, int count, const std::function<void(Painter&, int)>& draw) {
  Sheet sheet;
  sheet.frameWidth = width;
  sheet.frameHeight = height;
  for (int i = 0; i < count; ++i) {
    // A frame starts fully transparent, so draw paints only what should show, and a frame it
    // leaves alone stays empty.
    Content::Image frame = Blank(width, height);
    Painter painter(frame);
    draw(painter, i);
    sheet.frames.push_back(std::move(frame));
  }
  return sheet;
}

// A bar spiked above and below: it strikes down, and where it comes to rest its points stand up.
Sheet SpikeTrap() {
  Sheet sheet = Frames(CELL, CELL, 3, [](Painter& p, int i) {
    p.fill(0, 6, CELL, 4, IRON);
    for (int s = 0; s < 4; ++s)
      for (int h = 0; h < 6 - 2 * (i % 2); ++h) {
        // Four spikes, 4 pixels apart, are two pixels wide for three rows and one pixel wide
        // beyond. At full length they reach rows 0 and 15, the edges of the cell. Frame 1 is two
        // rows shorter, which makes the bar quiver while "moving" alternates frames 0 and 1.
        p.fill(s * 4 + 1 + h / 3, 5 - h, 2 - h / 3, 1, STEEL);
        p.fill(s * 4 + 1 + h / 3, 10 + h, 2 - h / 3, 1, STEEL);
      }
  });
  sheet.tracks = {Track{"default", 0, 0, 1}, Track{"moving", 0, 1, 8}, Track{"dies", 2, 2, 4}};
  return sheet;
}

Sheet Gears() {
  Sheet sheet = Frames(CELL, CELL, 4, [](Painter& p, int i) {
    for (int t = 0; t < 8; ++t) {
      // The eight teeth stand 45 degrees apart and a frame turns them by half that, so frame 4
      // would look like frame 0 and the loop closes. In frame 1 tooth 0 is at 22.5 degrees:
      // offsets 5.5 and 2.3 round to 6 and 2, giving pixel (13, 9).
      const double a = (t + i * 0.5) * 3.14159265 / 4.0;
      p.fill(7 + static_cast<int>(std::lround(6 * std::cos(a))), 7 + static_cast<int>(std::lround(6 * std::sin(a))), 2,
             2, RUST);
    }
    p.fill(4, 4, 8, 8, RUST);
    p.fill(7, 7, 2, 2, DARK_IRON);
  });
  sheet.tracks = {Track{"default", 0, 0, 1}, Track{"moving", 0, 3, 8}};
  return sheet;
}

Sheet CrackingBlock() {
  Sheet sheet = Frames(CELL, CELL, 5, [](Painter& p, int i) {
    // The last frame stays empty, so "explode" ends with the block gone. Before that, frame i is i
    // pixels smaller on each side and has i cracks.
    if (i == 4) return;
    const Rgba stone = Mix(DARK_STONE, EMBER, i / 4.0);
    p.fill(i, i, CELL - 2 * i, CELL - 2 * i, stone);
    p.frame(i, i, CELL - 2 * i, CELL - 2 * i, DARK_IRON);
    for (int c = 0; c < i; ++c) p.fill(3 + 3 * c, 2, 1, 12, EMBER);
  });
  sheet.tracks = {Track{"default", 0, 0, 1}, Track{"explode", 1, 4, 8}};
  return sheet;
}

Sheet Springboard() {
  Sheet sheet = Frames(CELL, CELL, 4, [](Painter& p, int i) {
    // The lifts are 0, 3, 2, 1: at rest the board's top is at row 6, the first "spring" frame
    // throws it up to row 3, and the next two let it sink back.
    const int lift = i == 0 ? 0 : 4 - i;
    p.fill(1, 13, 14, 3, DARK_WOOD);
    for (int y = 8 - lift; y < 13; y += 2) p.fill(4, y, 8, 1, STEEL);
    p.fill(1, 6 - lift, 14, 2, WOOD);
  });
  sheet.tracks = {Track{"default", 0, 0, 1}, Track{"spring", 1, 3, 12}};
  return sheet;
}

// A totem pillar that sinks into its socket, 1 x 2 cells.
Sheet Pillar(const Rgba& colour, const char* first, const char* moving, const char* last) {
  Sheet sheet = Frames(CELL, 2 * CELL, 4, [colour](Painter& p, int i) {
    // The top drops 10 pixels a frame while the foot stays at row 32, so the height goes 32, 22,
    // 12, 2 and a stub remains at the end. Callers pass the track names because the two blocks
    // using this shape name their states differently.
    const int sunk = i * 10;
    p.fill(2, sunk, 12, 2 * CELL - sunk, colour);
    p.frame(2, sunk, 12, 2 * CELL - sunk, DARK_WOOD);
    if (sunk < 20) p.fill(6, sunk + 4, 4, 4, EMBER);
  });
  sheet.tracks = {Track{first, 0, 0, 1}, Track{moving, 0, 3, 4}, Track{last, 3, 3, 1}};
  return sheet;
}

Sheet ThunderWindow() {
  Sheet sheet = Frames(2 * CELL, 2 * CELL, 4, [](Painter& p, int i) {
    // Frame 0 is the dark window at rest. The flash frames mix by 0, 1/3 and 2/3, so the glass is
    // still partly lit in the last one.
    p.fill(2, 2, 28, 28, i == 0 ? GLASS_DARK : Mix(GLASS_LIT, GLASS_DARK, (i - 1) / 3.0));
    p.frame(1, 1, 30, 30, DARK_STONE);
    p.fill(15, 2, 2, 28, DARK_STONE);
    p.fill(2, 15, 28, 2, DARK_STONE);
  });
  sheet.tracks = {Track{"default", 0, 0, 1}, Track{"thunder", 1, 3, 10}};
  return sheet;
}

Sheet Conveyor() {
  Sheet sheet = Frames(CELL, CELL, 4, [](Painter& p, int i) {
    p.fill(0, 3, CELL, 10, DARK_IRON);
    // The studs are 4 pixels apart and move one pixel a frame, so after four frames they are back
    // in the pattern of frame 0.
    for (int x = i; x < CELL; x += 4) p.fill(x, 3, 2, 2, STEEL);
    p.fill(3, 6, 4, 4, IRON);
    p.fill(9, 6, 4, 4, IRON);
  });
  sheet.tracks = {Track{"running", 0, 3, 10}};
  return sheet;
}

Sheet WindParticles() {
  Sheet sheet = Frames(CELL, CELL, 3, [](Painter& p, int i) {
    for (int k = 0; k <= i; ++k) p.fill(4 + 3 * k, 2 + 4 * k, 1, 6, WIND_WHITE);
  });
  sheet.tracks = {Track{"default", 0, 0, 1}, Track{"_1", 0, 0, 1}, Track{"_2", 1, 1, 1}, Track{"_3", 2, 2, 1}};
  return sheet;
}

Sheet Splash() {
  Sheet sheet = Frames(2 * CELL, 3 * CELL, 4, [](Painter& p, int i) {
    // The rise goes 10, 18, 18, 10, so the water leaps up and falls back within one pass of the
    // track.
    const int rise = 10 + 8 * (i < 2 ? i : 3 - i);
    for (int d = 0; d < 5; ++d) p.fill(4 + 5 * d, 3 * CELL - rise + (d % 2) * 4, 3, rise / 2, FOAM);
  });
  sheet.tracks = {Track{"default", 0, 3, 12}};
  return sheet;
}

Sheet WaterSurface() {
  Sheet sheet = Frames(CELL, CELL, 2, [](Painter& p, int i) {
    p.fill(0, 2, CELL, CELL - 2, WATER_BLUE);
    // The second frame moves the two-pixel dashes by two, exactly into the gaps of the first.
    for (int x = 0; x < CELL; x += 4) p.fill(x + 2 * i, 1, 2, 1, FOAM);
  });
  sheet.tracks = {Track{"default", 0, 1, 3}};
  return sheet;
}

Sheet Still(int width, int height, const std::function<void(Painter&)>& draw) {
  // Capturing draw by reference is fine here, as Frames calls it before returning and keeps no
  // copy.
  Sheet sheet = Frames(width, height, 1, [&](Painter& p, int) { draw(p); });
  sheet.tracks = {Track{"default", 0, 0, 1}};
  return sheet;
}

// One frame behind every track name "0" to "11".
Sheet DirectedGuide() {
  Sheet sheet = Still(CELL, CELL, [](Painter& p) { p.frame(0, 0, CELL, CELL, STEEL); });
  // Still has added a "default" track; it has to go so that the track at position n is also the
  // one named n, matching the values of Directed.
  sheet.tracks.clear();
  for (int kind = 0; kind < 12; ++kind) sheet.tracks.push_back(Track{std::to_string(kind), 0, 0, 1});
  return sheet;
}

} // namespace

// Property and picture are independent: several objects below have an empty picture and exist for
// their property alone. Scripts are set on a property before it is handed to AddSheet.
void AddTraversalPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  SurfaceProperty trap = Native(8, false, 1);
  AddSheet(SPIKE_TRAP, SpikeTrap(), trap, atlas, pack);
  AddSheet(TRAP_MACHINERY, Gears(), Body(29, false), atlas, pack);
  AddSheet(SELF_DESTRUCT_BLOCK, CrackingBlock(), Body(30, true), atlas, pack);
  AddSheet(SPRINGBOARD, Springboard(), Body(35, false), atlas, pack);
  AddSheet(COLLISION_BLOCK, Still(CELL, CELL, [](Painter&) {}), Invisible(SurfaceProperty{}), atlas, pack);
  AddSheet(MOVING_BLOCK, Pillar(TOTEM, "state_out", "moving_in", "state_in"), Native(29, true), atlas, pack);
  AddSheet(RETRACT_BLOCK, Pillar(MOSS_STONE, "default", "retracting", "retracted"), Native(31, true), atlas, pack);
  AddSheet(THUNDER_WINDOW, ThunderWindow(), Body(25, false), atlas, pack);
  AddSheet(CONVEYOR, Conveyor(), Native(63, true), atlas, pack);
  AddSheet(WIND_PARTICLES, WindParticles(), Native(46, false, 1), atlas, pack);

  SurfaceProperty splash = Body(38, false);
  splash.script = SPLASH_SCRIPT;
  AddSheet(SPLASH_SHEET, Splash(), splash, atlas, pack);
  AddSheet(WATER, Still(CELL, CELL, [](Painter& p) { p.fill(0, 0, CELL, CELL, WATER_BLUE); }), Native(26, false),
           atlas, pack);
  AddSheet(WATER_SURFACE, WaterSurface(), Native(30, false), atlas, pack);

  // The climbable area is one hidden object that can be stretched over many cells; the rungs are
  // separate pictures with a plain property.
  AddSheet(LADDER, Still(CELL, CELL, [](Painter&) {}), Invisible(Native(24, false)), atlas, pack);
  AddSheet(LADDER_RUNGS, Still(2 * CELL, CELL, [](Painter& p) {
             p.fill(3, 0, 2, CELL, WOOD);
             p.fill(27, 0, 2, CELL, WOOD);
             p.fill(3, 6, 26, 2, DARK_WOOD);
             p.fill(3, 14, 26, 2, DARK_WOOD);
           }),
           SurfaceProperty{}, atlas, pack);
  AddSheet(WIND_ZONE, Still(CELL, CELL, [](Painter& p) {
             // Rows 1, 6 and 11 get dashes at columns 7, 6 and 5. The remainder by 12 keeps a
             // four-pixel dash inside the cell.
             for (int y = 1; y < CELL; y += 5) p.fill((y * 7) % 12, y, 4, 1, WIND_WHITE);
           }),
           Native(27, false), atlas, pack);
  AddSheet(WIND_SPAWNER, Still(CELL, CELL, [](Painter&) {}), Native(45, false), atlas, pack);

  // The zone has the same type 38 as the splash; the script makes the difference.
  SurfaceProperty zone = Invisible(Body(38, false));
  zone.script = TRIGGER_ZONE_SCRIPT;
  AddSheet(TRIGGER_ZONE, Still(CELL, CELL, [](Painter&) {}), zone, atlas, pack);

  SurfaceProperty platform = Body(20, true, 1, true);
  AddSheet(GUIDED_PLATFORM, Still(2 * CELL, CELL / 2, [](Painter& p) {
             p.fill(0, 0, 2 * CELL, CELL / 2, IRON);
             p.frame(0, 0, 2 * CELL, CELL / 2, DARK_IRON);
           }),
           platform, atlas, pack);
  // The type follows from the position in GUIDES, from 9 for the first to 19 for the last, so
  // reordering that array changes what the guides do.
  for (size_t kind = 0; kind < GUIDES.size(); ++kind)
    AddSheet(GUIDES[kind], Still(CELL, CELL, [](Painter&) {}),
             Invisible(Body(FIRST_GUIDE_TYPE + static_cast<int32_t>(kind), false, 0, true)), atlas, pack);
  AddSheet(DIRECTED_GUIDE, DirectedGuide(), Invisible(Body(47, false, 0, true)), atlas, pack);
}

namespace {

// The kinds of the directed guides by the number of their track.
enum Directed : int32_t {
  // A two-part name gives the way a platform arrives and then the way it leaves: RIGHT_DOWN is the
  // upper right corner of a clockwise loop.
  UP_RIGHT = 0, RIGHT_DOWN = 1, LEFT_DOWN = 2, UP_LEFT = 3, LEFT = 4, UP = 5,
  LEFT_UP = 6, DOWN_LEFT = 7, DOWN_RIGHT = 8, RIGHT_UP = 9, RIGHT = 10, DOWN = 11
};

// Takes a type from 9 to 19 and does not check it; Guide(13) is entry 4, the north-west corner.
const std::string& Guide(int32_t type) { return GUIDES[static_cast<size_t>(type - FIRST_GUIDE_TYPE)]; }

void PlaceDirected(Content::LevelBuilder& room, float gx, float gy, Directed kind) {
  LevelRecord& record = room.place(DIRECTED_GUIDE, gx, gy, 2, 1);
  record.hasInitialTrack = true;
  record.initialTrack = kind;
}

// A trigger zone sending message with its level arguments when the player first steps in.
Content::LevelBuilder& Trigger(Content::LevelBuilder& room, float gx, float gy, float w, float h,
                               const std::string& message) {
  // The text call names no object, so it must come right after the place call. Returning the
  // builder lets a caller chain more arguments onto the same zone.
  room.place(TRIGGER_ZONE, gx, gy, w, h);
  return room.text("event", message);
}

} // namespace

// A position is an object's upper left cell, with its size running right and down: the ladder at
// (-1, 3), sized 2 by 9, covers columns -1 and 0 and rows 3 to -5. Row -5 is the first one above
// the grass.
void WriteTraversalRoom(const std::string& root) {
  constexpr int LEFT_EDGE = TRAVERSAL_LEFT, RIGHT_EDGE = TRAVERSAL_RIGHT;
  Content::LevelBuilder room(TRAVERSAL_LEVEL);
  room.data.backdropName = ROOM_BACKDROP;
  room.data.hasRoomScript = true;
  room.data.roomScript = TRAVERSAL_SCRIPT;
  SetRoomBounds(room, LEFT_EDGE, RIGHT_EDGE, -7, 7);

  // The floor, with a pool and a row of spike traps let into it; walls at both ends.
  for (int x = LEFT_EDGE; x <= RIGHT_EDGE; ++x) {
    room.place(STONE_TILE, static_cast<float>(x), -7);
    // The gap in the grass is the trap pit, one row deep with the stone of row -7 as its bottom.
    // Its columns must match those of the spike traps below.
    if (x < 92 || x > 94) room.place(GRASS_TILE, static_cast<float>(x), -6);
  }
  for (int y = -5; y <= 7; ++y) {
    room.place(STONE_TILE, LEFT_EDGE, static_cast<float>(y));
    room.place(STONE_TILE, RIGHT_EDGE, static_cast<float>(y));
  }

  // Screen one: a new profile lands at the foot of the ladder; a ledge beside its top, low
  // enough to step onto from it.
  room.place(LADDER, -1, 3, 2, 9);
  for (int y = -5; y <= 3; ++y) room.place(LADDER_RUNGS, -1, static_cast<float>(y), 2, 1, BEHIND);
  for (int x = 1; x <= 6; ++x) room.place(STONE_TILE, static_cast<float>(x), 1);
  room.place(THUNDER_WINDOW, -8, 4, 2, 2, BEHIND);
  room.place(SPRINGBOARD, 4, -5);
  for (int x = 7; x <= 10; ++x) room.place(CONVEYOR, static_cast<float>(x), -5);

  // Screen two: the pool, and the wind column the trigger zone before it starts.
  for (int y = -5; y <= -4; ++y) {
    room.place(STONE_TILE, 14, static_cast<float>(y));
    room.place(STONE_TILE, 23, static_cast<float>(y));
  }
  room.place(WATER, 15, -4, 8, 2);
  for (int x = 15; x <= 22; ++x) room.place(WATER_SURFACE, static_cast<float>(x), -4);
  room.place(WIND_ZONE, 27, 6, 6, 12);
  // Two cells wide at columns 29 and 30, the middle of the wind zone's 27 to 32. The numbers on
  // the next line belong to this spawner.
  room.place(WIND_SPAWNER, 29, -5, 2, 1);
  room.number("delay", 0.5).number("max_time", 2.0);
  // Covers columns 26 to 33, one more than the wind zone on either side, so a player walking in
  // touches the trigger first.
  Trigger(room, 26, -2, 8, 4, "__trigger-wind");
  for (int x = 31; x <= 35; ++x) room.place(STONE_TILE, static_cast<float>(x), 3);

  // Screen three: a platform round a loop of corner guides, from a horizontal start...
  room.place(Guide(13), 40, 3);
  room.place(Guide(14), 48, 3);
  room.place(Guide(12), 48, -3);
  room.place(Guide(11), 40, -3);
  // The platform starts on this guide, so both share a position; the four corners around them
  // close the loop.
  room.place(Guide(10), 43, 3, 2, 1);
  room.place(GUIDED_PLATFORM, 43, 3, 2, 0.5f);
  // ...and two on straight tracks with stoppers at their ends, crossing at an intersection.
  room.place(Guide(15), 50, 0, 2, 1);
  room.place(Guide(16), 60, 0, 2, 1);
  room.place(Guide(10), 52, 0, 2, 1);
  room.place(GUIDED_PLATFORM, 52, 0, 2, 0.5f);
  room.place(Guide(17), 56, 5, 2, 1);
  room.place(Guide(18), 56, -4, 2, 1);
  room.place(Guide(9), 56, 3, 2, 1);
  room.place(GUIDED_PLATFORM, 56, 3, 2, 0.5f);
  // The crossing lies in the row of the horizontal track and the column of the vertical one;
  // moving either track means moving this too.
  room.place(Guide(19), 56, 0, 2, 1);

  // Screen four: two directed loops, one each way round, that turn round together.
  PlaceDirected(room, 65, 3, UP_RIGHT);
  PlaceDirected(room, 68, 3, RIGHT);
  PlaceDirected(room, 71, 3, RIGHT_DOWN);
  PlaceDirected(room, 71, 0, DOWN);
  PlaceDirected(room, 71, -3, DOWN_LEFT);
  PlaceDirected(room, 68, -3, LEFT);
  PlaceDirected(room, 65, -3, LEFT_UP);
  PlaceDirected(room, 65, 0, UP);
  room.place(GUIDED_PLATFORM, 68, 3, 2, 0.5f);
  // This loop runs anticlockwise, with a straight guide only at the top, where its platform
  // starts.
  PlaceDirected(room, 76, 3, LEFT_DOWN);
  PlaceDirected(room, 79, 3, LEFT);
  PlaceDirected(room, 82, 3, UP_LEFT);
  PlaceDirected(room, 82, -3, RIGHT_UP);
  PlaceDirected(room, 76, -3, DOWN_RIGHT);
  room.place(GUIDED_PLATFORM, 79, 3, 2, 0.5f);

  // Screen five: spike traps hanging between their machinery over the pit at a player's
  // head height, a kerb of stone at each side of it. A player coming near (the tall trigger
  // zone, where the pit comes into view) sets them off: the room's script lets them sink into
  // the pit and stops them there, before a player running on from the zone gets to it; a
  // jump from the kerb clears the pit. Then the story blocks behind their trigger zones, and
  // a self-destructing block up high, off the path.
  room.place(THUNDER_WINDOW, 88, 4, 2, 2, BEHIND);
  Trigger(room, 84, 6, 1, 12, "traps-near");
  for (int x : {91, 95}) {
    room.place(STONE_TILE, static_cast<float>(x), -5);
    room.place(TRAP_MACHINERY, static_cast<float>(x), -6 + TRAP_DROP, 1, 1, BEHIND);
  }
  // The traps start at row -4, level with the machinery, and a drop of two rows takes them to row
  // -6, the gap in the grass.
  for (int x = 92; x <= 94; ++x) room.place(SPIKE_TRAP, static_cast<float>(x), -6 + TRAP_DROP);
  Trigger(room, 97, -3, 2, 3, "totem-puzzle-solved").text("puzzle", "totem-1");
  room.place(MOVING_BLOCK, 100, -4, 1, 2);
  // Carries the same puzzle name as the trigger zone before it; keep the two alike.
  room.text("puzzle", "totem-1");
  Trigger(room, 102, -3, 2, 3, "continue-story").text("id", "retract-block");
  room.place(RETRACT_BLOCK, 105, -4, 1, 2);
  room.place(THUNDER_WINDOW, 107, 4, 2, 2, BEHIND);
  room.place(SELF_DESTRUCT_BLOCK, 110, 5);
  for (int x = 108; x <= 111; ++x) room.place(STONE_TILE, static_cast<float>(x), 4);

  PlaceShowcaseDoor(room);
  // Comes last because it writes what room.data holds by then, the door included.
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

} // namespace Velkor::Sample
