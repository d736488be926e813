#include "samplecontent/uipictures.h"

#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"
#include "resources/screenkeys.h"

namespace Velkor::Sample {

namespace {

constexpr int TILE = 16;

const Rgba CLEAR{0, 0, 0, 0};
const Rgba BLACK{0, 0, 0, 255};
const Rgba GOLD{222, 176, 92, 255};
const Rgba BRONZE{120, 78, 40, 255};
const Rgba SILVER{176, 184, 204, 255};
const Rgba SLATE{70, 76, 96, 255};
const Rgba IVORY{244, 236, 214, 255};
const Rgba EMBER{204, 48, 40, 255};
const Rgba EMBER_LIGHT{250, 120, 96, 255};

Content::Image Blank(int width, int height, const Rgba& colour) {
  return Content::Image::Filled(width, height, colour.r, colour.g, colour.b, colour.a);
}

// A frame tile on black: the outer line along the top (and the left for a corner), a
// darker line inside it. Rotated copies make the other sides. The frame keeps to the outer
// three rows of its cells: a window's text may run to a quarter cell from its edge (the quest
// log's objectives do), and a thicker frame would touch it.
Content::Image FrameTile(bool corner, const Rgba& outer, const Rgba& inner) {
  Content::Image tile = Blank(TILE, TILE, BLACK);
  Painter painter(tile);
  painter.fill(0, 0, TILE, 2, outer);
  painter.fill(corner ? 2 : 0, 2, corner ? TILE - 2 : TILE, 1, inner);
  if (corner) {
    painter.fill(0, 0, 2, TILE, outer);
    painter.fill(2, 2, 1, TILE - 2, inner);
  }
  return tile;
}

Sheet Border(const Rgba& outer, const Rgba& inner) {
  Sheet sheet;
  sheet.addFrame("0", FrameTile(true, outer, inner));
  sheet.addFrame("1", FrameTile(false, outer, inner));
  return sheet;
}

// A solid triangle pointing left (or right), filling the tile's height.
Content::Image Arrow(bool right, const Rgba& colour) {
  Content::Image picture = Blank(TILE, TILE, CLEAR);
  Painter painter(picture);
  for (int x = 0; x < 10; ++x) {
    const int half = x * 7 / 9;
    painter.fill(right ? 12 - x : 3 + x, 8 - half, 1, 2 * half, colour);
  }
  return picture;
}

// The left bracket around a selected text; the right one is drawn mirrored.
Content::Image Bracket() {
  Content::Image picture = Blank(TILE, TILE, CLEAR);
  Painter painter(picture);
  painter.fill(6, 1, 2, 14, GOLD);
  painter.fill(6, 1, 6, 2, GOLD);
  painter.fill(6, 13, 6, 2, GOLD);
  return picture;
}

// A frame two cells square around a one-cell icon.
Content::Image SelectorFrame() {
  Content::Image picture = Blank(2 * TILE, 2 * TILE, CLEAR);
  Painter painter(picture);
  painter.frame(2, 2, 28, 28, GOLD);
  painter.frame(3, 3, 26, 26, BRONZE);
  for (int x : {2, 24})
    for (int y : {2, 24}) painter.fill(x, y, 6, 6, GOLD);
  return picture;
}

Sheet ScrollBar() {
  Sheet sheet;
  Content::Image top = Blank(TILE, TILE, CLEAR);
  Painter(top).fill(6, 4, 4, 12, SLATE);
  Painter(top).fill(5, 2, 6, 2, SILVER);
  Content::Image body = Blank(TILE, TILE, CLEAR);
  Painter(body).fill(6, 0, 4, TILE, SLATE);
  Content::Image bottom = Blank(TILE, TILE, CLEAR);
  Painter(bottom).fill(6, 0, 4, 12, SLATE);
  Painter(bottom).fill(5, 12, 6, 2, SILVER);
  Content::Image thumb = Blank(TILE, TILE, CLEAR);
  Painter(thumb).fill(4, 4, 8, 8, SILVER);
  Painter(thumb).frame(4, 4, 8, 8, IVORY);
  sheet.addFrame("0", top);
  sheet.addFrame("1", body);
  sheet.addFrame("2", bottom);
  sheet.addFrame("3", thumb);
  return sheet;
}

Content::Image SliderTrack() {
  Content::Image picture = Blank(4 * TILE, TILE, CLEAR);
  Painter painter(picture);
  painter.fill(2, 7, 4 * TILE - 4, 3, SLATE);
  for (int x = 2; x < 4 * TILE; x += 15) painter.fill(x, 5, 1, 7, SILVER);
  return picture;
}

Content::Image SliderKnob() {
  Content::Image picture = Blank(TILE, TILE, CLEAR);
  Painter painter(picture);
  painter.fill(5, 2, 6, 12, GOLD);
  painter.frame(5, 2, 6, 12, BRONZE);
  return picture;
}

// A long dark trough with rounded-off ends in a thin frame.
Content::Image MeterBackground() {
  constexpr int WIDTH = 368;
  Content::Image picture = Blank(WIDTH, TILE, CLEAR);
  Painter painter(picture);
  painter.fill(1, 2, WIDTH - 2, TILE - 4, Rgba{20, 14, 24, 230});
  painter.frame(1, 2, WIDTH - 2, TILE - 4, BRONZE);
  painter.frame(2, 3, WIDTH - 4, TILE - 6, Rgba{48, 34, 40, 255});
  return picture;
}

Content::Image MeterFill() {
  Content::Image picture = Blank(TILE, TILE, CLEAR);
  Painter painter(picture);
  painter.fill(0, 5, TILE, 6, EMBER);
  painter.fill(0, 5, TILE, 2, EMBER_LIGHT);
  return picture;
}

} // namespace

void AddUiPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddSheet(UI::BORDER, Border(GOLD, BRONZE), atlas, pack);
  AddSheet(UI::BORDER_MINIMAP, Border(SILVER, SLATE), atlas, pack);
  AddPicture(Keys::ProfileMenu::ARROW, Arrow(false, GOLD), atlas, pack);
  AddPicture(Keys::ProfileMenu::SELECTOR, Bracket(), atlas, pack);
  AddPicture(Keys::Gui::SELECT_ARROW, Arrow(true, IVORY), atlas, pack);
  AddPicture(Keys::Hud::HUD_SELECTOR, SelectorFrame(), atlas, pack);
  AddSheet(Keys::Gui::SCROLLBARS, ScrollBar(), atlas, pack);
  AddPicture(Keys::Gui::SLIDER, SliderTrack(), atlas, pack);
  AddPicture(Keys::Gui::SLIDER_VALUE, SliderKnob(), atlas, pack);
  AddPicture(Keys::Hud::BOSS_METER_BG, MeterBackground(), atlas, pack);
  AddPicture(Keys::Hud::BOSS_METER_FILL, MeterFill(), atlas, pack);
}

} // namespace Velkor::Sample
