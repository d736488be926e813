#include "samplecontent/doorsigns.h"

#include "samplecontent/bestiary.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/enemies.h"
#include "samplecontent/equipment.h"
#include "samplecontent/hazardpuzzles.h"
#include "samplecontent/painter.h"
#include "samplecontent/puzzles.h"
#include "samplecontent/sheet.h"
#include "samplecontent/traversal.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace Velkor::Sample {

namespace {

constexpr int CELL = 16;
constexpr int ART = 10;

const Rgba FRAME{112, 114, 128, 255};
const Rgba BOARD{16, 12, 24, 255};

// One emblem as rows of ART characters; '.' leaves the board showing.
struct Sign {
  const std::string& level;
  std::string resource;
  std::vector<const char*> rows;
};

const std::map<char, Rgba>& Inks() {
  static const std::map<char, Rgba> inks = {
      {'s', {196, 202, 214, 255}}, // steel
      {'S', {246, 246, 250, 255}}, // steel's shine
      {'g', {232, 184, 64, 255}},  // gold
      {'h', {112, 72, 40, 255}},   // grip
      {'o', {236, 224, 196, 255}}, // bone
      {'b', {56, 104, 210, 255}},  // blue
      {'w', {246, 246, 246, 255}}, // white
      {'t', {200, 152, 96, 255}},  // wood
      {'a', {84, 176, 240, 255}},  // water blue
      {'k', {16, 12, 24, 255}},    // eye
      {'j', {70, 212, 140, 255}},  // gem
      {'J', {210, 255, 228, 255}}, // gem's shine
      {'f', {238, 88, 36, 255}},   // flame
      {'y', {255, 212, 64, 255}},  // flame's heart
  };
  return inks;
}

const std::vector<Sign>& Signs() {
  static const std::vector<Sign> signs = {
      // A sword: foes to fight.
      {TRAINING_LEVEL, "RESOURCES\\OBJECTS\\SIGN-TRAINING",
       {"....ss....", "...sSSs...", "...sSSs...", "...sSSs...", "...sSSs...", "...sSSs...", ".gggggggg.",
        "....hh....", "....hh....", "...gggg..."}},
      // A paw: creatures.
      {BESTIARY_LEVEL, "RESOURCES\\OBJECTS\\SIGN-BESTIARY1",
       {"..oo..oo..", "..oo..oo..", "oo......oo", "oo......oo", "...oooo...", "..oooooo..", ".oooooooo.",
        ".oooooooo.", "..oooooo..", ".........."}},
      // A shield: the equipment.
      {ARMOURY_LEVEL, "RESOURCES\\OBJECTS\\SIGN-ARMOURY",
       {"gggggggggg", "gbbbwwbbbg", "gbbbwwbbbg", "gwwwwwwwwg", "gbbbwwbbbg", "gbbbwwbbbg", ".gbbwwbbg.",
        ".gbbbbbbg.", "..gbbbbg..", "...gggg..."}},
      // A ladder: the way through the grounds.
      {TRAVERSAL_LEVEL, "RESOURCES\\OBJECTS\\SIGN-TRAVERSAL",
       {"..t....t..", "..tttttt..", "..t....t..", "..t....t..", "..tttttt..", "..t....t..", "..t....t..",
        "..tttttt..", "..t....t..", "..t....t.."}},
      // A fish: the tank and its creatures.
      {BESTIARY2_LEVEL, "RESOURCES\\OBJECTS\\SIGN-BESTIARY2",
       {"..........", "..........", "...aaaa..a", "..aaaaaaaa", ".akaaaaaa.", ".aaaaaaaa.", "..aaaaaaaa",
        "...aaaa..a", "..........", ".........."}},
      // A gem: the puzzles' prize.
      {PUZZLES_LEVEL, "RESOURCES\\OBJECTS\\SIGN-PUZZLES",
       {"..........", "..jjjjjj..", ".jJjjjjJj.", "jjjjjjjjjj", ".jjjjjjjj.", "..jjjjjj..", "...jjjj...",
        "....jj....", "..........", ".........."}},
      // A flame: the hazards.
      {HAZARDS_LEVEL, "RESOURCES\\OBJECTS\\SIGN-HAZARDS",
       {"....f.....", "....ff....", "...fff....", "...ffff.f.", "..fffyff.f", ".ffyyyfff.", ".fyyyyyff.",
        ".fyywyyff.", "..fyyyyf..", "...ffff..."}},
  };
  return signs;
}

// A stone-framed dark board a cell wide, standing a pixel clear of the arch under it.
Content::Image Plaque(const Sign& sign) {
  Content::Image picture = Content::Image::Filled(CELL, CELL, 0, 0, 0, 0);
  Painter painter(picture);
  painter.fill(1, 2, CELL - 2, CELL - 4, BOARD);
  painter.frame(0, 1, CELL, CELL - 2, FRAME);
  const int left = (CELL - ART) / 2, top = (CELL - ART) / 2;
  for (size_t y = 0; y < sign.rows.size(); ++y)
    for (int x = 0; x < ART && sign.rows[y][x] != '\0'; ++x)
      if (sign.rows[y][x] != '.') painter.put(left + x, top + static_cast<int>(y), Inks().at(sign.rows[y][x]));
  return picture;
}

} // namespace

void AddDoorSignPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  for (const Sign& sign : Signs()) AddPicture(sign.resource, Plaque(sign), atlas, pack);
}

const std::string& DoorSign(const std::string& level) {
  for (const Sign& sign : Signs())
    if (sign.level == level) return sign.resource;
  throw std::out_of_range("No door sign for " + level);
}

} // namespace Velkor::Sample
