/*
 * Paints the dusk backdrop, two tiles and a flickering lantern in code, then hands each to the
 * atlas and pack under its resource name. Pictures are built back to front, since later drawing
 * overwrites earlier pixels: sky, sun and stars, then far hills, then near ones. Texture comes
 * from seeded noise, so repeated runs paint the same pixels.
 */
#include "samplecontent/pictures.h"

#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"

#include <algorithm>
#include <cmath>

namespace Velkor::Sample {

namespace {

// One screen: 25 x 15 cells of 16 pixels.
constexpr int SCREEN_WIDTH = 400;
constexpr int SCREEN_HEIGHT = 240;
// The row where the sky gradient ends and the sun is centred; both ridges are placed relative to
// it.
constexpr int HORIZON = 176;
constexpr int TILE = 16;
constexpr int LANTERN_FRAMES = 4;

const Rgba ZENITH{18, 14, 52, 255};
const Rgba TWILIGHT{112, 52, 110, 255};
const Rgba GLOW{238, 132, 78, 255};
const Rgba SUN{255, 206, 120, 255};
const Rgba FAR_HILLS{70, 38, 80, 255};
const Rgba NEAR_HILLS{34, 20, 46, 255};
const Rgba WINDOW{255, 196, 92, 255};

// Violet above, orange at the horizon, a low sun and stars in the dark part.
Content::Image Sky() {
  Content::Image sky = Content::Image::Filled(SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0, 0, 255);
  Painter painter(sky);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const double t = std::min(1.0, double(y) / HORIZON);
    // The gradient has two legs that meet at TWILIGHT when t is 0.55. Row 88 gives t = 0.5, about
    // 0.91 of the way along the first leg; from row 176 down t stays 1 and the band is GLOW.
    const Rgba band = t < 0.55 ? Mix(ZENITH, TWILIGHT, t / 0.55) : Mix(TWILIGHT, GLOW, (t - 0.55) / 0.45);
    painter.fill(0, y, SCREEN_WIDTH, 1, band);
  }
  const int sunX = 96;
  const int sunRadius = 22;
  // Stopping above HORIZON leaves only the upper half of the disc.
  for (int y = HORIZON - sunRadius; y < HORIZON; ++y)
    for (int x = sunX - sunRadius; x <= sunX + sunRadius; ++x)
      if (std::hypot(x - sunX, y - HORIZON) <= sunRadius) painter.put(x, y, SUN);
  for (int y = 0; y < HORIZON / 2; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      if (Noise(x, y, 1) > 0.997) painter.put(x, y, Mix(ZENITH, Rgba{255, 255, 255, 255}, 1.0 - double(y) / HORIZON));
  return sky;
}

// A rolling ridge from the given height down to the bottom of the picture.
void Hills(Content::Image& picture, int base, double amplitude, double wavelength, double phase, const Rgba& colour) {
  Painter painter(picture);
  for (int x = 0; x < picture.width; ++x) {
    // The weights add up to 1, so the ridge stays within amplitude of base: the far hills' tops
    // lie between rows 144 and 188.
    const double top = base - amplitude * (0.6 * std::sin(x / wavelength + phase) + 0.4 * std::sin(x / (wavelength * 0.37) + 2 * phase));
    const int y = static_cast<int>(std::lround(top));
    painter.fill(x, y, 1, picture.height - y, colour);
  }
}

Content::Image RoomBackdrop() {
  Content::Image picture = Sky();
  Hills(picture, HORIZON - 10, 22, 55, 1.3, FAR_HILLS);
  Hills(picture, HORIZON + 18, 14, 31, 0.2, NEAR_HILLS);
  return picture;
}

// Grey bricks in staggered courses with mortar lines.
Content::Image Stone() {
  Content::Image tile = Content::Image::Filled(TILE, TILE, 0, 0, 0, 255);
  Painter painter(tile);
  for (int y = 0; y < TILE; ++y)
    for (int x = 0; x < TILE; ++x) {
      // Rows 7 and 15 are mortar, and the upright joint moves from column 0 to column 8 in the
      // lower course.
      const bool mortar = y % 8 == 7 || x == (y < 8 ? 0 : 8);
      const Rgba base = mortar ? Rgba{58, 56, 66, 255} : Rgba{118, 116, 128, 255};
      painter.put(x, y, Mix(base, Rgba{150, 148, 160, 255}, mortar ? 0.0 : 0.5 * Noise(x, y, 2)));
    }
  return tile;
}

// Earth under a ragged band of grass.
Content::Image Grass() {
  Content::Image tile = Content::Image::Filled(TILE, TILE, 0, 0, 0, 255);
  Painter painter(tile);
  for (int y = 0; y < TILE; ++y)
    for (int x = 0; x < TILE; ++x) {
      // Noise is read at row 0 for the whole column, so each column has one depth, from 3 to 5
      // pixels.
      const int grassDepth = 3 + static_cast<int>(Noise(x, 0, 3) * 3);
      const Rgba earth = Mix(Rgba{104, 70, 44, 255}, Rgba{132, 92, 58, 255}, Noise(x, y, 4));
      const Rgba grass = Mix(Rgba{52, 128, 58, 255}, Rgba{96, 170, 72, 255}, Noise(x, y, 5));
      painter.put(x, y, y < grassDepth ? grass : earth);
    }
  return tile;
}

// A lantern on a post whose flame flickers over four frames.
Sheet Lantern() {
  Sheet sheet;
  for (int frame = 0; frame < LANTERN_FRAMES; ++frame) {
    Content::Image picture = Content::Image::Filled(TILE, TILE, 0, 0, 0, 0);
    Painter painter(picture);
    painter.fill(7, 9, 2, 7, Rgba{60, 44, 36, 255});
    painter.frame(4, 2, 8, 8, Rgba{40, 34, 40, 255});
    painter.fill(5, 3, 6, 6, Mix(Rgba{132, 64, 26, 255}, Rgba{196, 104, 40, 255}, frame / 3.0));
    // Gives heights 2, 3, 3, 3; subtracting the height from 8 keeps the flame's foot on row 7.
    const int flame = 2 + frame % 2 + (frame == 2 ? 1 : 0);
    painter.fill(7, 8 - flame, 2, flame, Mix(WINDOW, Rgba{255, 250, 220, 255}, frame / 3.0));
    sheet.frames.push_back(std::move(picture));
  }
  sheet.tracks.push_back(Track{"default", 0, LANTERN_FRAMES - 1, 6});
  return sheet;
}

} // namespace

// The start room's objects are placed by these same tile names.
void AddPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddPicture(ROOM_BACKDROP, RoomBackdrop(), atlas, pack);
  AddPicture(STONE_TILE, Stone(), atlas, pack);
  AddPicture(GRASS_TILE, Grass(), atlas, pack);
  AddSheet(LANTERN_SPRITE, Lantern(), atlas, pack);
}

} // namespace Velkor::Sample
