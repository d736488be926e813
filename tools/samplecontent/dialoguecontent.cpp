/*
 * Draws the pictures for dialogue and reading screens from plain rectangles and hands them to the
 * atlas and the pack, along with a small table of texts in two languages. Portraits are made as
 * separate layers of one common size: an opaque back layer, then a transparent one to lie over it.
 * The player's sword and armour can thus vary independently, with three tails and four figures
 * instead of twelve finished portraits.
 */
#include "samplecontent/dialoguecontent.h"

#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"
#include "resources/screenkeys.h"

#include <array>

namespace Velkor::Sample {

namespace {

constexpr int TILE = 16;

const Rgba CLEAR{0, 0, 0, 0};
const Rgba IVORY{244, 236, 214, 255};
const Rgba GOLD{242, 196, 60, 255};
const Rgba WOOD{132, 84, 44, 255};
const Rgba WOOD_DARK{86, 52, 26, 255};
const Rgba WOOD_GRAIN{150, 100, 56, 255};
const Rgba PAPER{236, 226, 196, 255};
const Rgba PAPER_EDGE{196, 178, 136, 255};
const Rgba SKIN{232, 184, 148, 255};
const Rgba INK{40, 36, 44, 255};

Content::Image Blank(int width, int height, const Rgba& colour) {
  return Content::Image::Filled(width, height, colour.r, colour.g, colour.b, colour.a);
}

// A downward arrow that bobs between two frames.
Sheet Cursor() {
  Sheet sheet;
  for (int frame = 0; frame < 2; ++frame) {
    Content::Image picture = Blank(TILE, TILE, CLEAR);
    Painter painter(picture);
    // Each row starts a pixel further right and is two narrower, from 10 wide at x 3 to 2 wide at
    // x 7. The second frame sits two pixels lower.
    for (int y = 0; y < 6; ++y) painter.fill(3 + y, 4 + frame * 2 + y, 10 - 2 * y, 1, GOLD);
    sheet.frames.push_back(picture);
  }
  // First and last frame, both included; they must match the frames pushed above.
  sheet.tracks.push_back(Track{"default", 0, 1, 4});
  return sheet;
}

// Planks with a dark rim, the board of a sign, 14 x 8 cells.
Content::Image WoodenSign() {
  Content::Image picture = Blank(14 * TILE, 8 * TILE, WOOD);
  Painter painter(picture);
  // Starts at 16 because the rim already darkens the top row.
  for (int y = 16; y < 8 * TILE; y += 16) painter.fill(0, y, 14 * TILE, 1, WOOD_DARK);
  // Every other plank shifts its grain by 20 pixels, half the spacing, so the dashes don't line
  // up. The limit on x makes the last dash end at pixel 204 at the latest, clear of the rim.
  for (int y = 6; y < 8 * TILE; y += 16)
    for (int x = (y / 16 % 2) * 20 + 8; x < 14 * TILE - 24; x += 40) painter.fill(x, y, 16, 1, WOOD_GRAIN);
  painter.frame(0, 0, 14 * TILE, 8 * TILE, WOOD_DARK);
  painter.frame(1, 1, 14 * TILE - 2, 8 * TILE - 2, WOOD_DARK);
  return picture;
}

// A sheet of paper with a darker edge, width x height cells.
Content::Image Paper(int width, int height) {
  Content::Image picture = Blank(width * TILE, height * TILE, PAPER);
  Painter painter(picture);
  painter.frame(0, 0, width * TILE, height * TILE, PAPER_EDGE);
  // Two pixels in on each side, hence four less in width and height: 332 x 188 within the large
  // letter's 336 x 192.
  painter.frame(2, 2, width * TILE - 4, height * TILE - 4, PAPER_EDGE);
  return picture;
}

// Base of every portrait layer; the shared size is what makes layers drawn at the same spot line
// up.
Content::Image Portrait(const Rgba& colour) { return Blank(PORTRAIT_WIDTH, PORTRAIT_HEIGHT, colour); }

// The player's tail: a band of the sword's colour behind the figure, showing left of it.
Content::Image Tail(const Rgba& colour) {
  Content::Image picture = Portrait(Rgba{28, 24, 40, 255});
  Painter painter(picture);
  // The band moves right one pixel every three rows. The figure's body begins at column 8, so
  // seven columns show at row 34 and none from row 55 on.
  for (int y = 0; y < 24; ++y) painter.fill(1 + y / 3, 34 + y, 10, 1, colour);
  return picture;
}

// Head and shoulders in the armour's colour, transparent around them.
Content::Image Figure(const Rgba& armour) {
  Content::Image picture = Portrait(CLEAR);
  Painter painter(picture);
  painter.fill(14, 12, 16, 18, SKIN);
  // Hair goes over the top two rows of the face, so it has to come after the skin.
  painter.fill(12, 8, 20, 6, INK);
  painter.fill(18, 20, 2, 2, INK);
  painter.fill(25, 20, 2, 2, INK);
  painter.fill(8, 32, 28, 32, armour);
  painter.frame(8, 32, 28, 32, INK);
  return picture;
}

Content::Image KeeperFigure() {
  // Opaque, as this is the keeper's back layer; the hood must be painted before the face and the
  // robe before its ivory stripe.
  Content::Image picture = Portrait(Rgba{20, 30, 36, 255});
  Painter painter(picture);
  painter.fill(8, 6, 28, 22, Rgba{60, 70, 120, 255});
  painter.fill(14, 14, 16, 14, SKIN);
  painter.fill(4, 30, 36, 34, Rgba{60, 70, 120, 255});
  painter.fill(20, 36, 4, 28, IVORY);
  return picture;
}

// Held in front of the robe, by its right edge.
Content::Image KeeperLantern() {
  Content::Image picture = Portrait(CLEAR);
  Painter painter(picture);
  painter.fill(36, 34, 2, 6, INK);
  // Columns 32 to 41, while the robe ends at 39: the lantern sticks out two pixels past it.
  painter.fill(32, 40, 10, 12, Rgba{255, 180, 70, 255});
  painter.frame(32, 40, 10, 12, INK);
  return picture;
}

struct DialogueText {
  const char* key;
  const char* english;
  const char* swedish;
};

// The %button% marker is stored as it stands and has to be kept in both translations.
const DialogueText TEXTS[] = {
    {"world.entering", "Now entering", "Du kommer till"},
    {"ui.help_buttons.ok", "%button% Accept", "%button% Godta"},
    {"ui.help_buttons.close", "%button% Close", "%button% Stäng"},
    {"ui_dialog.next", "%button% Next", "%button% Nästa"},
    {"ui_dialog.skip", "%button% Skip", "%button% Hoppa över"},
};

}  // namespace

void AddDialoguePictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddSheet(Keys::Dialogue::CURSOR, Cursor(), atlas, pack);
  AddPicture(Keys::Dialogue::WOODEN_SIGN, WoodenSign(), atlas, pack);
  AddPicture(Keys::Dialogue::LETTER_POPUP, Paper(21, 12), atlas, pack);
  AddPicture(Keys::Dialogue::LETTER_POPUP_SMALL, Paper(14, 8), atlas, pack);
  // The place in the array is the sword level and becomes the name's suffix, 0 to 2; reordering
  // the colours changes which level gets which.
  const std::array<Rgba, 3> blades = {Rgba{70, 100, 226, 255}, Rgba{118, 84, 206, 255}, Rgba{64, 178, 124, 255}};
  for (size_t level = 0; level < blades.size(); ++level)
    AddPicture(Keys::Dialogue::PORTRAIT_TAIL + std::to_string(level), Tail(blades[level]), atlas, pack);
  // Same scheme for the armour levels, 0 to 3.
  const std::array<Rgba, 4> armours = {Rgba{196, 28, 52, 255}, Rgba{36, 164, 88, 255}, Rgba{62, 118, 204, 255},
                                       Rgba{46, 44, 58, 255}};
  for (size_t level = 0; level < armours.size(); ++level)
    AddPicture(Keys::Dialogue::PORTRAIT_PLAYER + std::to_string(level), Figure(armours[level]), atlas, pack);
  AddPicture(KEEPER_FIGURE, KeeperFigure(), atlas, pack);
  AddPicture(KEEPER_LANTERN, KeeperLantern(), atlas, pack);
}

void AddDialogueTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  for (const DialogueText& text : TEXTS) {
    english.emplace_back(text.key, text.english);
    swedish.emplace_back(text.key, text.swedish);
  }
}

}  // namespace Velkor::Sample
