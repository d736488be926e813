/*
 * Draws the armoury's sprite sheets pixel by pixel and lays out the room that uses them. The small
 * helpers return a sheet of frames, drawn on clear canvases, and Body or Furniture returns the
 * physical properties that go with it. AddEquipmentPictures hands each pair to AddSheet under a
 * resource key, which stores them through the atlas and the pack. WriteArmouryRoom places objects
 * by those same keys, so a renamed key has to change on both sides. The scripted sheets carry the
 * path of their script in their properties.
 */
#include "samplecontent/equipment.h"

#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "resources/playerkeys.h"
#include "samplecontent/pictures.h"
#include "samplecontent/sheet.h"
#include "samplecontent/walledroom.h"
#include "samplecontent/showcasedoor.h"

#include <cmath>
#include <functional>

namespace Velkor::Sample {

namespace {

constexpr int CELL = 16;
constexpr int32_t NATIVE = 6;

const Rgba WOOD{128, 84, 46, 255};
const Rgba STEEL{168, 172, 186, 255};
const Rgba DARK_STEEL{70, 72, 84, 255};
const Rgba FEATHER{236, 232, 214, 255};
const Rgba GLOW{120, 220, 255, 255};
const Rgba STONE{132, 124, 118, 255};
const Rgba DARK_STONE{84, 78, 76, 255};
const Rgba CRACK{40, 34, 36, 255};
const Rgba DUST{190, 176, 150, 255};
const Rgba FIRE{255, 120, 40, 255};
const Rgba YELLOW{255, 214, 80, 255};
const Rgba SMOKE_GREY{150, 146, 150, 255};
const Rgba BONE{226, 232, 214, 255};
const Rgba LEVER_ON{60, 200, 90, 255};
const Rgba LEVER_OFF{210, 60, 60, 255};
const Rgba GATE_A{90, 120, 220, 255};
const Rgba GATE_B{220, 160, 60, 255};

// Fully transparent, so pixels that the drawing code leaves alone stay clear in the finished
// sprite.
Content::Image Blank(int width, int height) { return Content::Image::Filled(width, height, 0, 0, 0, 0); }

// A moving body of the object type; for type 6 the behaviour names the native entity.
SurfaceProperty Body(int32_t type, int32_t behaviour = 0, const std::string& script = "") {
  SurfaceProperty property;
  property.physics = 1;
  property.type = type;
  property.behaviour = behaviour;
  property.activated = true;
  property.resolve = false;
  property.script = script;
  return property;
}

// Unlike Body, this sets resolve, names no script and leaves physics at the default of
// SurfaceProperty.
SurfaceProperty Furniture(int32_t type, int32_t behaviour = 0) {
  SurfaceProperty property;
  property.type = type;
  property.behaviour = behaviour;
  property.activated = true;
  property.resolve = true;
  return property;
}

// Frames of a size drawn by draw(painter, i, count), with tracks over them.
Sheet Frames(int width, int height, int count, const std::function<void(Painter&, int, int)>& draw,
             std::vector<Track> tracks) {
  // The draw function runs once for each index on a canvas of its own, so nothing carries over
  // from one frame to the next. Tracks name their first and last frame, both counted in: five
  // frames go with 0 to 3 and 4 to 4. A smaller count therefore means changing the tracks too.
  Sheet sheet;
  sheet.frameWidth = width;
  sheet.frameHeight = height;
  for (int i = 0; i < count; ++i) {
    Content::Image frame = Blank(width, height);
    Painter painter(frame);
    draw(painter, i, count);
    sheet.frames.push_back(std::move(frame));
  }
  sheet.tracks = std::move(tracks);
  return sheet;
}

// The caller passes the head colour already faded; fade works on the shaft, in quarters. 0 leaves
// plain wood and 3 mixes it three quarters of the way to clear.
void Arrow(Painter& p, const Rgba& head, int fade) {
  const Rgba shaft = Mix(WOOD, Rgba{0, 0, 0, 0}, fade / 4.0);
  p.fill(2, 7, 10, 1, shaft);
  p.fill(12, 6, 2, 3, head);
  p.put(14, 7, head);
  p.fill(1, 6, 2, 1, FEATHER);
  p.fill(1, 8, 2, 1, FEATHER);
}

// The radius grows with step but stays under half the size as long as step is below count, so the
// puff keeps inside its frame. With size 16 and count 5 it goes from 3.2 at step 0 to 7.04 at step
// 4. The step also seeds the noise, which gives each step its own pattern of holes.
void Puff(Painter& p, int step, int count, int size, const Rgba& inner, const Rgba& outer) {
  const double radius = size * (0.2 + 0.3 * step / count);
  // Pixel centres run from 0 to size - 1, so the middle of a 16 pixel frame is 7.5, between two
  // pixels.
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double r = std::hypot(x - c, y - c);
      if (r < radius && Noise(x, y, static_cast<uint32_t>(step)) > 0.25)
        p.put(x, y, Mix(inner, outer, r / radius));
    }
}

// The grain depends only on the pixel's position and a fixed seed, so the same area drawn on
// another canvas comes out the same.
void Stone(Painter& p, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) p.put(x, y, Mix(STONE, DARK_STONE, Noise(x, y, 5) * 0.6));
}

// The block, then its four quarters as fragments.
Sheet Breakable() {
  Sheet sheet;
  Content::Image whole = Blank(CELL, CELL);
  Painter p(whole);
  Stone(p, 0, 0, CELL, CELL);
  p.frame(0, 0, CELL, CELL, DARK_STONE);
  // The extra i / 2 bends the crack downwards: it runs through (5,3), (6,4), (7,6), (8,7), (9,9)
  // and (10,10).
  for (int i = 0; i < 6; ++i) p.put(5 + i, 3 + i + i / 2, CRACK);
  sheet.addFrame("default", std::move(whole));
  const int quarters[4][2] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
  for (int part = 0; part < 4; ++part) {
    Content::Image piece = Blank(CELL, CELL);
    Painter q(piece);
    // Each quarter is drawn where it sat in the whole block, not moved to a corner. That keeps its
    // grain equal to the block's, and the four pieces together cover the cell exactly.
    Stone(q, quarters[part][0], quarters[part][1], 8, 8);
    sheet.addFrame("part_" + std::to_string(part + 1), std::move(piece));
  }
  return sheet;
}

Sheet Switch() {
  Sheet sheet;
  const Rgba knobs[3] = {LEVER_ON, LEVER_OFF, YELLOW};
  const char* names[3] = {"on", "off", "stun"};
  for (int i = 0; i < 3; ++i) {
    Content::Image frame = Blank(CELL, CELL);
    Painter p(frame);
    p.fill(3, 11, 10, 5, DARK_STEEL);
    // Only "off" leans to the right. "on" and "stun" share the left lean and differ in the colour
    // of the knob.
    const int lean = i == 1 ? 3 : -3;
    // Multiplying before the whole-number division matters, as k / 7 alone would be 0 throughout.
    // For a lean of 3 the offsets are 0, 0, 0, 1, 1, 2, 2, which brings the tip under the knob
    // drawn next.
    for (int k = 0; k < 7; ++k) p.put(8 + lean * k / 7, 10 - k, STEEL);
    p.fill(7 + lean, 2, 3, 3, knobs[i]);
    sheet.addFrame(names[i], std::move(frame));
  }
  return sheet;
}

Sheet Gate(const Rgba& colour) {
  Sheet sheet;
  Content::Image frame = Blank(CELL, CELL);
  Painter p(frame);
  p.fill(0, 0, CELL, CELL, colour);
  p.frame(0, 0, CELL, CELL, DARK_STEEL);
  p.frame(3, 3, CELL - 6, CELL - 6, Mix(colour, Rgba{255, 255, 255, 255}, 0.4));
  sheet.addFrame("default", std::move(frame));
  return sheet;
}

// For things that do not animate: one cell-sized frame named "default" and no tracks.
Sheet Still(const std::function<void(Painter&)>& draw) {
  Sheet sheet;
  Content::Image frame = Blank(CELL, CELL);
  Painter p(frame);
  draw(p);
  sheet.addFrame("default", std::move(frame));
  return sheet;
}

} // namespace

// Appends to the caller's list and keeps what is in it. The functions are only stored here, not
// run.
void AddItemScriptIcons(IconDrawings& icons) {
  icons.insert(icons.end(), {{"wand",
           [](Painter& p) {
             for (int i = 0; i < 10; ++i) p.put(3 + i, 12 - i, WOOD);
             p.fill(11, 2, 3, 3, BONE);
           }},
          {"magnet",
           [](Painter& p) {
             p.fill(3, 3, 3, 10, LEVER_OFF);
             p.fill(10, 3, 3, 10, LEVER_OFF);
             p.fill(3, 10, 10, 3, LEVER_OFF);
             // The steel tips go over the top two rows of the red arms, so they have to be drawn
             // after them.
             p.fill(3, 3, 3, 2, STEEL);
             p.fill(10, 3, 3, 2, STEEL);
           }},
          {"flintlock", [](Painter& p) {
             p.fill(2, 5, 12, 3, DARK_STEEL);
             p.fill(3, 8, 3, 5, WOOD);
             p.put(13, 4, STEEL);
           }}});
}

void AddEquipmentPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  // Arrows: the upgraded one glows; after-images fade over three frames.
  const auto arrow = [](const Rgba& head) {
    return Frames(CELL, CELL, 1, [head](Painter& p, int, int) { Arrow(p, head, 0); }, {Track{"default", 0, 0, 1}});
  };
  AddSheet(Keys::GAUNTLET_ARROW, arrow(STEEL), Body(37), atlas, pack);
  AddSheet(Keys::GAUNTLET_ARROW_2, arrow(GLOW), Body(37), atlas, pack);
  // The head fades by thirds from its full glow, while the shaft is given i + 1 and so is a
  // quarter faded in the first frame already.
  AddSheet(Keys::Particles::ARROW_AFTER_IMAGES,
           Frames(CELL, CELL, 3, [](Painter& p, int i, int) { Arrow(p, Mix(GLOW, Rgba{0, 0, 0, 0}, i / 3.0), i + 1); },
                  {Track{"default", 0, 2, 20}}),
           Body(NATIVE, 60), atlas, pack);

  // The puffs a breaking block leaves: dust, and a larger fire for a boss block.
  const std::vector<Track> burst = {Track{"explode", 0, 3, 16}, Track{"post_explode", 4, 4, 8}};
  // Both explosions share the burst tracks, so both need five frames: 0 to 3 for "explode" and 4
  // for "post_explode".
  AddSheet(Keys::Particles::EXPLOSION_DUST,
           Frames(CELL, CELL, 5, [](Painter& p, int i, int n) { Puff(p, i, n, CELL, DUST, DARK_STONE); }, burst),
           Body(NATIVE, 62), atlas, pack);
  AddSheet(Keys::Particles::EXPLOSION_FIRE,
           Frames(2 * CELL, 2 * CELL, 5, [](Painter& p, int i, int n) { Puff(p, i, n, 2 * CELL, YELLOW, FIRE); },
                  burst),
           Body(NATIVE, 62), atlas, pack);

  AddSheet(EMBER, Frames(CELL, CELL, 2, [](Painter& p, int i, int) { p.fill(6, 6, 3 + i, 3 + i, FIRE); },
                         {Track{"default", 0, 1, 4}}),
           Body(NATIVE, 46), atlas, pack);
  AddSheet(SPARK, Frames(CELL, CELL, 2, [](Painter& p, int i, int) {
             p.fill(7, 4 + i, 2, 8 - 2 * i, YELLOW);
             p.fill(4 + i, 7, 8 - 2 * i, 2, YELLOW);
           }, {Track{"default", 0, 1, 4}}),
           Body(NATIVE, 65), atlas, pack);
  // Pale chips of stone, a wedge each, to be seen against the dusk.
  AddSheet(SHARD, Frames(CELL, CELL, 3, [](Painter& p, int i, int) {
             // Rows shrink from 9 pixels at the top, so the chip comes to a point. The second
             // frame also slides right by a pixel every two rows and the third narrows faster,
             // which tells the three pieces apart.
             for (int y = 0; y < 9; ++y) p.fill(4 + (i == 1 ? y / 2 : 0), 4 + y, 9 - y - (i == 2 ? y / 3 : 0), 1, BONE);
             // The factor i + 1 scatters the specks differently in each frame: the row offsets are
             // 0, 1, 2, 3, 0 in the first and 0, 3, 2, 1, 0 in the third.
             for (int k = 0; k < 5; ++k) p.put(6 + k, 6 + (k * (i + 1)) % 4, DARK_STONE);
           }, {Track{"default", 0, 0, 1}, Track{"piece_1", 0, 0, 1}, Track{"piece_2", 1, 1, 1}, Track{"piece_3", 2, 2, 1}}),
           Body(NATIVE, 66), atlas, pack);
  // The steps run backwards, 4, 4, 3, 3, 2, so the smoke shrinks where the explosions grow.
  AddSheet(SMOKE, Frames(CELL, CELL, 5, [](Painter& p, int i, int n) { Puff(p, n - 1 - i / 2, n, CELL, SMOKE_GREY, DARK_STEEL); },
                         {Track{"default", 0, 2, 3}, Track{"disappear", 3, 4, 3}}),
           Body(NATIVE, 73), atlas, pack);

  // The lantern's fire and what the item scripts throw are scripted objects.
  AddSheet(Keys::Particles::LANTERN_FIRE,
           Frames(CELL, CELL, 4, [](Painter& p, int i, int) {
             // The flame widens by two pixels every three rows around column 8, from 1 pixel at
             // row 4 to 7 at row 15. Odd frames start a row lower, which makes the tip flicker.
             for (int y = 4 + i % 2; y < CELL; ++y) p.fill(8 - (y - 4) / 3, y, 2 * ((y - 4) / 3) + 1, 1, y < 9 ? YELLOW : FIRE);
           }, {Track{"default", 0, 3, 10}}),
           Body(38, 0, LANTERN_FIRE_SCRIPT), atlas, pack);
  AddSheet(WAND_BOLT, Still([](Painter& p) {
             p.fill(3, 7, 9, 2, BONE);
             p.fill(11, 6, 3, 4, BONE);
           }),
           Body(38, 0, ITEM_SHOT_SCRIPT), atlas, pack);
  AddSheet(FLINT_SHOT, Still([](Painter& p) { p.fill(6, 7, 4, 2, DARK_STEEL); }), Body(38, 0, ITEM_SHOT_SCRIPT), atlas,
           pack);
  AddSheet(MAGNET_PULL, Still([](Painter& p) { p.frame(4, 4, 8, 8, Mix(LEVER_OFF, Rgba{0, 0, 0, 0}, 0.5)); }),
           Body(38, 0, MAGNET_PULL_SCRIPT), atlas, pack);

  AddSheet(BREAKABLE_BLOCK, Breakable(), Furniture(NATIVE, 15), atlas, pack);
  AddSheet(SWITCH_SHEET, Switch(), Furniture(22), atlas, pack);
  // The two gates share a drawing but not a type: 23 and 24 keep the sets apart.
  AddSheet(GATE_FIRST, Gate(GATE_A), Furniture(23), atlas, pack);
  AddSheet(GATE_SECOND, Gate(GATE_B), Furniture(24), atlas, pack);
}

void WriteArmouryRoom(const std::string& root) {
  Content::LevelBuilder room = WalledRoom(ARMOURY_LEVEL, ARMOURY_LEFT, ARMOURY_RIGHT, -7, 7, 7, ARMOURY_SCRIPT);
  // To the right: five blocks in a row wall off the first switch. They float half a row up,
  // where an arrow shot from the ground meets them squarely.
  for (int x = 2; x <= 6; ++x) room.place(BREAKABLE_BLOCK, static_cast<float>(x), -4.5f);
  room.place(SWITCH_SHEET, 8, -5);
  // Beyond it the two sets of switch blocks trade places as a gate; the second switch waits behind.
  for (int y = -5; y <= -3; ++y) {
    // The two sets stand side by side, three blocks high, from the row of the switches upwards.
    room.place(GATE_SECOND, 9, static_cast<float>(y));
    room.place(GATE_FIRST, 10, static_cast<float>(y));
  }
  room.place(SWITCH_SHEET, 11, -5);
  // To the left: a boss block, one that comes back and one with a name of its own.
  room.place(BREAKABLE_BLOCK, -3, -5);
  // These settings name no target, so each follows directly after the place call of the object it
  // is meant for. Keep the pairs together when adding objects.
  room.boolean("boss_block", true);
  room.place(BREAKABLE_BLOCK, -6, -5);
  room.boolean("respawn", true);
  room.place(BREAKABLE_BLOCK, -9, -5);
  room.text("id", "armoury-vault");
  // A glowing ember, and a spent arrow lodged in the left wall. The short-lived particles
  // would be gone before the room's entry transition ends: the room's script plays them.
  room.place(EMBER, -7, 2);
  // A long lifetime and no gravity let the ember hang where it is placed, unlike the short-lived
  // particles.
  room.number("lifetime", 600).boolean("gravity", false);
  // Column -11 is the one next to the wall at ARMOURY_LEFT, -12.
  room.place(Keys::GAUNTLET_ARROW, -11, 1);
  PlaceShowcaseDoor(room);
  // Writes room.data as it stands, so everything must be placed before this.
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

} // namespace Velkor::Sample
