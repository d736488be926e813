/*
 * Draws the animated creature sheets of the bestiary in code and writes the level that shows them.
 * A sheet starts with `Frames`, which fixes its frame size; each `AddTrack` then runs a drawing
 * callback once per frame and appends the results, and `AddDies` usually closes it.
 * `AddBestiaryPictures` hands the finished sheets with their body properties to the atlas and
 * pack. `WriteBestiaryRoom` places objects under the same resource names, so the two must agree on
 * names. The helpers outside the unnamed namespace serve the second bestiary room too.
 */
#include "samplecontent/bestiary.h"

#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "samplecontent/painter.h"
#include "samplecontent/pictures.h"
#include "samplecontent/sheet.h"
#include "samplecontent/walledroom.h"
#include "samplecontent/showcasedoor.h"

#include <cmath>
#include <functional>
#include <vector>

namespace Velkor::Sample {

namespace {

// Pixels along one room cell. Frame sizes and placed sizes go together: a 16 x 32 frame is placed
// as 1 x 2 cells, a 32 x 32 one as 2 x 2.
constexpr int TILE = 16;
constexpr int32_t NATIVE_ENEMY = 6;
// Shared by the three `Burst` sheets, which differ in size and colours but not in behaviour.
constexpr int32_t EXPLOSION_BEHAVIOUR = 62;
constexpr int32_t SCRIPTED_OBJECT = 38;

const Rgba WING{58, 40, 76, 255};
const Rgba WING_DARK{36, 24, 50, 255};
const Rgba EYE_RED{230, 40, 40, 255};
const Rgba RED_FUR{150, 36, 44, 255};
const Rgba ANEMONE_PINK{226, 110, 170, 255};
const Rgba ANEMONE_FOOT{140, 60, 110, 255};
const Rgba JELLY{140, 200, 255, 170};
const Rgba JELLY_RIM{200, 235, 255, 220};
const Rgba SKULL_BONE{214, 206, 186, 255};
const Rgba SKULL_SHADE{150, 140, 120, 255};
const Rgba FLAME{255, 150, 30, 255};
const Rgba FLAME_CORE{255, 236, 140, 255};
const Rgba SHOT{180, 90, 255, 255};
const Rgba SHOT_CORE{240, 220, 255, 255};
const Rgba IRON{120, 124, 136, 255};
const Rgba IRON_LIGHT{190, 196, 210, 255};
const Rgba DUST{120, 100, 80, 200};
const Rgba ROTTEN{96, 130, 88, 255};
const Rgba RAGS{70, 60, 52, 255};
const Rgba GRUB{210, 220, 150, 255};
const Rgba GRUB_DARK{150, 160, 96, 255};
const Rgba FEATHER{176, 120, 70, 255};
const Rgba BEAK{240, 190, 60, 255};
const Rgba POISON{120, 220, 60, 255};
const Rgba SLIME{90, 200, 70, 230};
const Rgba WATER{90, 160, 240, 220};
const Rgba BLACK{20, 16, 24, 255};
const Rgba ROCK{118, 116, 128, 255};
const Rgba ROCK_DARK{58, 56, 66, 255};

// Starts fully transparent, so whatever a drawing leaves untouched stays see-through; `DrawZombie`
// also relies on the zero alpha to tell figure from background.
Content::Image Blank(int width, int height) { return Content::Image::Filled(width, height, 0, 0, 0, 0); }

// A bat seen from the front, its wings at one of three heights.
void DrawBat(Painter& p, int wing, const Rgba& fur, const Rgba& eye) {
  // Rows count from the top, so wing 0, 1 and 2 give 4, 7 and 10: a larger value hangs lower.
  const int tip = 4 + wing * 3;
  for (int x = 0; x < 6; ++x) {
    // The wing droops in steps toward its outer end: columns 0 and 1 start at tip + 2, columns 2
    // and 3 at tip, columns 4 and 5 at tip - 1. The other wing mirrors this through 15 - x.
    const int y = tip + (5 - x) / 2 - (x < 2 ? 0 : 1);
    p.fill(x, y, 1, 4, WING);
    p.fill(15 - x, y, 1, 4, WING);
  }
  // Comes after the wings so that the body covers their inner ends.
  Disc(p, 8, 8, 3.6, fur);
  p.put(6, 7, eye);
  p.put(9, 7, eye);
  p.put(5, 4, fur);
  p.put(10, 4, fur);
}

Sheet BatSheet() {
  Sheet sheet = Frames(TILE, TILE);
  // Wings up, level, down.
  AddTrack(sheet, "default", 3, 8, TILE, TILE, [](Painter& p, int i) { DrawBat(p, i, WING_DARK, EYE_RED); });
  AddTrack(sheet, "hurt", 1, 1, TILE, TILE, [](Painter& p, int) { DrawBat(p, 1, RED_FUR, FLAME_CORE); });
  AddDies(sheet, DUST);
  return sheet;
}

Sheet RedBatSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "hangs", 1, 1, TILE, TILE, [](Painter& p, int) {
    p.fill(7, 0, 2, 3, WING_DARK); // feet on the ceiling
    Disc(p, 8, 8, 4.5, WING);      // folded wings
    Disc(p, 8, 9, 3.0, RED_FUR);
    p.put(6, 11, EYE_RED);
    p.put(9, 11, EYE_RED);
  });
  // i * 2 picks wing heights 0 and 2 and skips the level pose, so two frames make a full flap.
  AddTrack(sheet, "default", 2, 10, TILE, TILE, [](Painter& p, int i) { DrawBat(p, i * 2, RED_FUR, FLAME_CORE); });
  AddDies(sheet, DUST);
  return sheet;
}

// Tentacles leaning by lean pixels at the top.
void DrawAnemone(Painter& p, int lean) {
  p.fill(4, 12, 8, 4, ANEMONE_FOOT);
  // The offset is an integer division that truncates toward zero: with a lean of 1 or -1 just the
  // top pixel, at y 3, moves, and y 4 to 11 stay upright.
  for (int t = 0; t < 4; ++t)
    for (int y = 3; y < 12; ++y) p.put(4 + t * 2 + lean * (12 - y) / 9, y, ANEMONE_PINK);
}

Sheet AnemoneSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [](Painter& p, int) { DrawAnemone(p, 0); });
  // The leans run -1, 0, 1, 0, so the track can repeat without a jump from one side to the other.
  AddTrack(sheet, "wobble", 4, 6, TILE, TILE, [](Painter& p, int i) { DrawAnemone(p, i == 3 ? 0 : i - 1); });
  AddDies(sheet, WATER);
  return sheet;
}

// The bell, squeezed by squeeze pixels, and trailing tentacles.
void DrawJelly(Painter& p, int squeeze, const Rgba& rim) {
  // Bell, rim and tentacles shrink together: squeeze 0 gives radius 5, a rim 10 wide and tentacles
  // 6 long; squeeze 2 gives 4, 6 and 4.
  Disc(p, 8, 6, 5.0 - squeeze * 0.5, JELLY);
  p.fill(3 + squeeze, 6, 10 - 2 * squeeze, 1, rim);
  for (int t = 0; t < 3; ++t) p.fill(5 + t * 3, 8, 1, 6 - squeeze, JELLY);
}

Sheet JellyFishSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [](Painter& p, int) { DrawJelly(p, 0, JELLY_RIM); });
  AddTrack(sheet, "bobbing", 2, 3, TILE, TILE, [](Painter& p, int i) { DrawJelly(p, i, JELLY_RIM); });
  AddTrack(sheet, "panicking", 2, 12, TILE, TILE, [](Painter& p, int i) { DrawJelly(p, 2 - i, EYE_RED); });
  AddDies(sheet, JELLY);
  return sheet;
}

// A skull set in a block, its eye burning; flames at its sides show which ways it fires.
Sheet FireEyeSheet(bool horizontal, bool vertical) {
  Sheet sheet = Frames(2 * TILE, 2 * TILE);
  AddTrack(sheet, "default", 2, 4, 2 * TILE, 2 * TILE, [=](Painter& p, int i) {
    p.fill(0, 0, 32, 32, SKULL_SHADE);
    Disc(p, 16, 15, 11, SKULL_BONE);
    Disc(p, 16, 14, 4.5 + i, FLAME);
    Disc(p, 16, 14, 2.0 + i, FLAME_CORE);
    p.fill(11, 24, 10, 3, BLACK);
    // The flames take the outer 3 pixels of the 32-pixel block. The two flags have to match the
    // behaviour that `AddBestiaryPictures` pairs with the sheet, or the picture would show the
    // wrong directions.
    if (horizontal) {
      p.fill(0, 14, 3, 4, FLAME);
      p.fill(29, 14, 3, 4, FLAME);
    }
    if (vertical) {
      p.fill(14, 0, 4, 3, FLAME);
      p.fill(14, 29, 4, 3, FLAME);
    }
  });
  AddDies(sheet, SKULL_SHADE);
  return sheet;
}

Sheet ProjectileSheet() {
  Sheet sheet = Frames(TILE, TILE);
  // Three frames at six a second: half a second of intro.
  AddTrack(sheet, "spawn", 3, 6, TILE, TILE, [](Painter& p, int i) { Disc(p, 8, 8, 2.0 + i * 1.5, SHOT); });
  AddTrack(sheet, "default", 2, 10, TILE, TILE, [](Painter& p, int i) {
    Disc(p, 8, 8, 5.0, SHOT);
    Disc(p, 8, 8, 2.0 + i, SHOT_CORE);
  });
  AddTrack(sheet, "block", 2, 8, TILE, TILE, [](Painter& p, int i) {
    for (int r = 0; r < 4; ++r) p.fill(8 - 5 - i * 2 + r * 3, 8 - 1, 2, 2, SHOT_CORE);
  });
  AddDies(sheet, SHOT);
  return sheet;
}

Sheet FireballSheet() {
  Sheet sheet = Frames(2 * TILE, 2 * TILE);
  AddTrack(sheet, "appear", 2, 8, 2 * TILE, 2 * TILE, [](Painter& p, int i) { Disc(p, 16, 16, 4.0 + i * 3, FLAME); });
  AddTrack(sheet, "burn", 3, 10, 2 * TILE, 2 * TILE, [](Painter& p, int i) {
    // The radius goes 10, 11, 10 as a flicker while the core grows through 5, 6 and 7, staying
    // inside the flame.
    Disc(p, 16, 16, 10.0 + (i % 2), FLAME);
    Disc(p, 16, 16, 5.0 + i, FLAME_CORE);
  });
  AddDies(sheet, FLAME);
  return sheet;
}

// A spike risen by height pixels out of its 32-pixel pit.
void DrawSpike(Painter& p, int height) {
  for (int y = 0; y < height; ++y) {
    // y counts from the tip, not from the frame's top, so the shape is the same at any height and
    // just slides up: 2 pixels wide at the tip, 12 at the foot once all 32 rows show.
    const int half = 1 + y * 6 / 32;
    p.fill(8 - half, 32 - height + y, 2 * half, 1, y < 3 ? IRON_LIGHT : IRON);
  }
}

Sheet BossSpikeSheet() {
  Sheet sheet = Frames(TILE, 2 * TILE);
  AddTrack(sheet, "rumble", 2, 12, TILE, 2 * TILE, [](Painter& p, int i) {
    p.fill(1 + i, 29, 14, 3, DUST);
    DrawSpike(p, 2 + i * 2);
  });
  AddTrack(sheet, "go_up", 4, 8, TILE, 2 * TILE, [](Painter& p, int i) { DrawSpike(p, 8 * (i + 1)); });
  AddTrack(sheet, "up", 1, 1, TILE, 2 * TILE, [](Painter& p, int) { DrawSpike(p, 32); });
  // Heights 24, 16, 8 and 0, so the last frame is empty. "go_up" runs 8 to 32 and thus ends on the
  // very picture that "up" holds.
  AddTrack(sheet, "go_down", 4, 8, TILE, 2 * TILE, [](Painter& p, int i) { DrawSpike(p, 32 - 8 * (i + 1)); });
  AddDies(sheet, IRON);
  return sheet;
}

// A shambling figure shown down to the ground line rise pixels up (32 is whole).
void DrawZombie(Painter& p, int rise, int step) {
  // The whole figure goes onto a scratch image first, because only its top rise rows are then
  // copied, moved down to end at row 32. With rise 8 the head alone shows, in rows 24 to 31. rise
  // must not exceed the 32 rows there are.
  Content::Image whole = Blank(TILE, 2 * TILE);
  Painter figure(whole);
  Disc(figure, 8, 6, 4.0, ROTTEN);
  figure.put(6, 5, BLACK);
  figure.put(9, 5, BLACK);
  figure.fill(4, 10, 8, 12, RAGS);
  figure.fill(11, 11, 4, 2, ROTTEN); // reaching arm
  figure.fill(5 + step, 22, 2, 10, RAGS);
  figure.fill(9 - step, 22, 2, 10, RAGS);
  for (int y = 0; y < rise; ++y)
    for (int x = 0; x < TILE; ++x) {
      const auto& px = whole.rgba;
      const size_t at = (static_cast<size_t>(y) * TILE + x) * 4;
      // Skipping transparent pixels keeps what is already painted behind the figure, such as the
      // dust in "appear".
      if (px[at + 3] != 0) p.put(x, 32 - rise + y, Rgba{px[at], px[at + 1], px[at + 2], px[at + 3]});
    }
}

Sheet ZombieSheet() {
  Sheet sheet = Frames(TILE, 2 * TILE);
  AddTrack(sheet, "appear", 4, 6, TILE, 2 * TILE, [](Painter& p, int i) {
    p.fill(0, 29, 16, 3, DUST);
    DrawZombie(p, 8 * (i + 1), 0);
  });
  AddTrack(sheet, "walk", 2, 4, TILE, 2 * TILE, [](Painter& p, int i) { DrawZombie(p, 32, i); });
  // Sinks back through 24, 16 and 8 rows instead of using the puff from `AddDies`; a second "dies"
  // track is therefore not added.
  AddTrack(sheet, "dies", 3, 6, TILE, 2 * TILE, [](Painter& p, int i) { DrawZombie(p, 24 - i * 8, 0); });
  return sheet;
}

Sheet LarvaSheet() {
  Sheet sheet = Frames(2 * TILE, TILE);
  AddTrack(sheet, "moving", 2, 4, 2 * TILE, TILE, [](Painter& p, int i) {
    // Neighbouring segments sit one pixel apart in height, and adding i swaps high and low in the
    // next frame, which reads as crawling. Segment 0 is the darker head at the left.
    for (int s = 0; s < 5; ++s) Disc(p, 6 + s * 5, 11 - ((s + i) % 2), 3.2, s == 0 ? GRUB_DARK : GRUB);
    p.put(4, 10, BLACK);
  });
  AddTrack(sheet, "writhe", 2, 12, 2 * TILE, TILE, [](Painter& p, int i) {
    for (int s = 0; s < 5; ++s) Disc(p, 6 + s * 5, 8 + ((s + i) % 2) * 4, 3.2, GRUB_DARK);
  });
  AddDies(sheet, SLIME);
  return sheet;
}

// A small bird standing (wings 0), flapping (1, 2) or looking back (head -1).
void DrawBird(Painter& p, int wings, int head, int step) {
  Disc(p, 8, 10, 3.5, FEATHER);
  Disc(p, 10 + head, 6, 2.2, FEATHER);
  // The beak moves three pixels for the head's one: from x 12, ahead of the head, to x 9, over its
  // middle, when head is -1.
  p.put(12 + head * 3, 6, BEAK);
  p.put(10 + head, 5, BLACK);
  if (wings > 0) p.fill(3, 7 - wings * 2, 5, 2, FEATHER);
  // Step 0 sets the legs apart at x 7 and 9; step 1 brings both to x 8, so two frames make a
  // stride.
  p.fill(7 + step, 13, 1, 3, BEAK);
  p.fill(9 - step, 13, 1, 3, BEAK);
}

Sheet BirdSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [](Painter& p, int) { DrawBird(p, 0, 0, 0); });
  AddTrack(sheet, "fly", 2, 10, TILE, TILE, [](Painter& p, int i) { DrawBird(p, i + 1, 0, 0); });
  AddTrack(sheet, "look", 4, 4, TILE, TILE, [](Painter& p, int i) { DrawBird(p, 0, i % 2 == 0 ? 0 : -1, 0); });
  AddTrack(sheet, "walk", 2, 6, TILE, TILE, [](Painter& p, int i) { DrawBird(p, 0, 0, i); });
  AddDies(sheet, FEATHER);
  return sheet;
}

Sheet PoisonDropSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 1, 1, TILE, TILE, [](Painter& p, int) {
    Disc(p, 8, 10, 3.0, POISON);
    p.fill(8, 4, 1, 4, POISON);
  });
  // Bursting on what stopped it: a splash thrown up and out over a spreading puddle.
  AddTrack(sheet, "dies", 4, 12, TILE, TILE, [](Painter& p, int i) {
    p.fill(5 - i * 2, 14, 6 + i * 4, 2, SLIME);
    // The droplets rise and fall: rise is 4, 7, 4, 1 over the four frames, which puts them at y
    // 10, 7, 10 and 13 while i carries them outward.
    const int rise = i < 2 ? 4 + i * 3 : 7 - (i - 1) * 3;
    Disc(p, 5.0 - i, 14 - rise, 1.3, POISON);
    Disc(p, 11.0 + i, 14 - rise, 1.3, POISON);
    if (i < 2) p.fill(7, 11 - i * 3, 2, 3, POISON);
  });
  return sheet;
}

// A stalactite hanging from the ceiling, poison seeping down its face to a bead at its tip
// that glistens.
Sheet StalactiteSheet() {
  Sheet sheet = Frames(TILE, TILE);
  AddTrack(sheet, "default", 3, 4, TILE, TILE, [](Painter& p, int i) {
    for (int y = 0; y < 12; ++y) {
      // Narrows by a pixel on each side every second row, from 12 wide at y 0 to 2 wide at y 11.
      const int half = 6 - y / 2;
      p.fill(8 - half, y, 2 * half, 1, ROCK);
      p.put(8 - half, y, ROCK_DARK);
    }
    p.fill(8, 1, 1, 11, POISON);
    // A wet spot beside the streak moves down through y 3, 6 and 9; the bead below swells in the
    // middle frame and loses its glint in the last.
    p.put(7, 3 + i * 3, POISON);
    Disc(p, 8.5, 13, 1.6 + (i == 1 ? 0.4 : 0.0), POISON);
    p.put(8, 12, i == 2 ? POISON : SLIME);
  });
  return sheet;
}

// A burst of width x height pixels in the colours given: it swells, then fades.
Sheet Burst(int width, int height, const Rgba& outer, const Rgba& inner) {
  Sheet sheet = Frames(width, height);
  // The shorter side sets the size, less a pixel of margin: 15 for 32 x 32, 31 for 96 x 64. The
  // outer disc grows by quarters of it, 3.75 to 15 in the small burst, while the inner one starts
  // at radius 0 and so is missing from the first frame.
  const double radius = std::min(width, height) / 2.0 - 1.0;
  AddTrack(sheet, "explode", 4, 12, width, height, [=](Painter& p, int i) {
    Disc(p, width / 2.0, height / 2.0, radius * (i + 1) / 4.0, outer);
    Disc(p, width / 2.0, height / 2.0, radius * i / 6.0, inner);
  });
  AddTrack(sheet, "post_explode", 1, 12, width, height, [=](Painter& p, int) {
    for (int d = 0; d < 6; ++d) Disc(p, width / 2.0 + (d - 3) * radius / 4.0, height / 2.0 + (d % 2) * 3, 1.5, outer);
  });
  return sheet;
}

} // namespace

void Disc(Painter& painter, double cx, double cy, double radius, const Rgba& colour) {
  // Tests pixel centres, hence the 0.5: a centre of 8 lies on the edge between pixels 7 and 8,
  // which makes the disc symmetrical in a 16-pixel frame. The loop bounds reach slightly too far
  // and the distance check trims them; radius 3.6 at 8 scans 4 to 12 and fills 4 to 11.
  for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius) + 1; ++y)
    for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius) + 1; ++x)
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius) painter.put(x, y, colour);
}

void AddTrack(Sheet& sheet, const std::string& name, int count, int fps, int width, int height,
           const std::function<void(Painter&, int)>& draw) {
  // Tracks hold frame numbers within the whole sheet, first and last included, so start is taken
  // before the new frames go in. In `BatSheet` "default" gets 0 to 2, "hurt" 3 to 3 and "dies" 4
  // to 6. draw is called here and not kept.
  const auto start = static_cast<int32_t>(sheet.frames.size());
  for (int i = 0; i < count; ++i) {
    Content::Image frame = Blank(width, height);
    Painter painter(frame);
    draw(painter, i);
    sheet.frames.push_back(std::move(frame));
  }
  sheet.tracks.push_back(Velkor::Track{name, start, start + count - 1, fps});
}

Sheet Frames(int width, int height) {
  Sheet sheet;
  sheet.frameWidth = width;
  sheet.frameHeight = height;
  return sheet;
}

void AddDies(Sheet& sheet, const Rgba& colour) {
  // Takes the size from the sheet, so `Frames` must have set it. For 16 x 16 the radius goes about
  // 5.3, 3.6, 1.8 and the centre drops through y 8, 10 and 12.
  const int w = sheet.frameWidth, h = sheet.frameHeight;
  const double radius = std::min(w, h) / 3.0;
  AddTrack(sheet, "dies", 3, 8, w, h,
           [=](Painter& p, int i) { Disc(p, w / 2.0, h / 2.0 + i * 2, radius - i * radius / 3.0, colour); });
}

SurfaceProperty Creature(int32_t behaviour) {
  SurfaceProperty property;
  property.physics = 1;
  property.type = NATIVE_ENEMY;
  property.behaviour = behaviour;
  // Other bodies pass through unless the creature says otherwise.
  property.resolve = false;
  return property;
}

void AddBestiaryPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddSheet(BAT, BatSheet(), Creature(11), atlas, pack);
  AddSheet(RED_BAT, RedBatSheet(), Creature(59), atlas, pack);
  AddSheet(ANEMONE, AnemoneSheet(), Creature(16), atlas, pack);
  AddSheet(JELLYFISH, JellyFishSheet(), Creature(23), atlas, pack);
  // The three turrets share one drawing function and differ by flags and behaviour number; change
  // the two together.
  AddSheet(FIRE_EYE_VERTICAL, FireEyeSheet(false, true), Creature(39), atlas, pack);
  AddSheet(FIRE_EYE_HORIZONTAL, FireEyeSheet(true, false), Creature(40), atlas, pack);
  AddSheet(FIRE_EYE_BOTH, FireEyeSheet(true, true), Creature(41), atlas, pack);
  AddSheet(PROJECTILE, ProjectileSheet(), Creature(64), atlas, pack);
  AddSheet(BOSS_SPIKE, BossSpikeSheet(), Creature(28), atlas, pack);
  AddSheet(ZOMBIE, ZombieSheet(), Creature(33), atlas, pack);
  AddSheet(LARVA, LarvaSheet(), Creature(34), atlas, pack);
  AddSheet(BIRD, BirdSheet(), Creature(35), atlas, pack);
  AddSheet(POISON_DROP, PoisonDropSheet(), Creature(61), atlas, pack);
  // Built by hand rather than with `Creature`, since a script drives it instead of a native
  // behaviour; physics keeps its default.
  SurfaceProperty stalactite;
  stalactite.type = SCRIPTED_OBJECT;
  stalactite.resolve = false;
  stalactite.script = DRIP_SCRIPT;
  AddSheet(POISON_STALACTITE, StalactiteSheet(), stalactite, atlas, pack);
  AddSheet(FIREBALL, FireballSheet(), Creature(42), atlas, pack);
  AddSheet(SPLATTER, Burst(96, 64, SLIME, POISON), Creature(EXPLOSION_BEHAVIOUR), atlas, pack);
  AddSheet(EXPLOSION_FIRE, Burst(32, 32, FLAME, FLAME_CORE), Creature(EXPLOSION_BEHAVIOUR), atlas, pack);
  AddSheet(EXPLOSION_WATER, Burst(32, 32, WATER, JELLY_RIM), Creature(EXPLOSION_BEHAVIOUR), atlas, pack);
}

void WriteBestiaryRoom(const std::string& root) {
  constexpr int LEFT = BESTIARY_LEFT, RIGHT = BESTIARY_RIGHT, BOTTOM = -7, TOP = 7;
  Content::LevelBuilder room = WalledRoom(BESTIARY_LEVEL, LEFT, RIGHT, BOTTOM, TOP, TOP - 1, BESTIARY_SCRIPT, true);
  // Fills rows -5 to 6 of column 16, closing off the turrets, which all stand to the right of it.
  for (int y = BOTTOM + 2; y < TOP; ++y) room.place(STONE_TILE, 16, static_cast<float>(y)); // the turrets' chamber
  // The larva's stretch of floor between two low walls.
  room.place(STONE_TILE, 5, -5);
  room.place(STONE_TILE, 11, -5);

  // The spike arena: two named spikes and one without a name, and a fireball that rests burning
  // against the wall until its time is up.
  room.place(BOSS_SPIKE, -27, -4, 1, 2);
  // Properties go to the object placed just before, so each of these calls must directly follow
  // its own `place`; the third spike gets no id this way.
  room.text("id", "a");
  room.place(BOSS_SPIKE, -25, -4, 1, 2);
  room.text("id", "b");
  room.place(BOSS_SPIKE, -23, -4, 1, 2);
  room.place(FIREBALL, -26, 4, 2, 2);
  // A negative vx sends it left, toward the wall at LEFT.
  room.number("vx", -0.4).boolean("survive_collision", true);
  // Poison drips between the spikes from two stalactites, by turns.
  room.place(POISON_STALACTITE, -26, TOP - 1);
  room.number("every", 3).number("first", 1);
  room.place(POISON_STALACTITE, -24, TOP - 1);
  // The first drips lie 1.5 apart, half of the period of 3; that offset makes the two alternate,
  // and changing one "every" alone would let them drift together.
  room.number("every", 3).number("first", 2.5);

  // Bats: three within hearing of the first, one just out of it (1.1 screen units).
  room.place(BAT, -20, 2);
  room.place(BAT, -16, 2);
  room.place(BAT, -12, 3);
  // 13.75 columns from the first bat at -20, whereas the others are 4 and 8 columns away. Moving
  // either end changes who hears whom.
  room.place(BAT, -6.25f, 2);
  room.place(RED_BAT, -14, 6);
  room.place(RED_BAT, -9, 6);
  room.boolean("sentinel_quest", true);
  room.place(ZOMBIE, -18, -4, 1, 2);

  room.place(BIRD, -4, -5);
  room.place(BIRD, 3, -5);
  // Two cells wide, in the five free columns 6 to 10 between the low walls at 5 and 11.
  room.place(LARVA, 7, -5, 2, 1);
  room.place(ANEMONE, 12, -5);
  room.place(ANEMONE, 14, -5);
  room.place(JELLYFISH, 13, -1);
  // And now and then on the larva's stretch.
  room.place(POISON_STALACTITE, 9, TOP - 1);
  room.number("every", 4.5).number("first", 2);

  // Within 22 cells of the player's place, each firing in its own rhythm.
  room.place(FIRE_EYE_VERTICAL, 17, 1, 2, 2);
  room.number("offset", 0);
  room.place(FIRE_EYE_HORIZONTAL, 19, -3, 2, 2);
  room.number("offset", 0.5);
  room.place(FIRE_EYE_BOTH, 20, 4, 2, 2);
  room.number("offset", 0.75);
  PlaceShowcaseDoor(room);
  // Comes last because it writes out what room.data has gathered; anything placed afterwards would
  // be left out of the level.
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

} // namespace Velkor::Sample
