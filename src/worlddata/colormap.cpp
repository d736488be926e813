/*
 * Links map colours to palette tiles in both directions. PALETTE is the single source: Colors
 * builds a hash table from it for colorKey, which finds the tile name of an exact colour, and
 * PaletteTiles lists the same entries in table order. Both are built on first use and then shared
 * by reference. PortalColor derives the lighter shade of a map colour.
 */
#include "worlddata/colormap.h"

#include "core/exceptions.h"
#include "core/logger.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace Velkor {

namespace {

// A literal, not a string object: tables built during static initialisation use it.
constexpr const char* TILE_PREFIX = "RESOURCES\\BG\\PALETTE\\BG-PALETTE-16X16-";

// One tile number with a colour it stands for; a tile may have several entries.
struct Entry {
  int tile;
  unsigned char r, g, b;
};

// Tile 00 is listed twice: near-black (0, 0, 1) shares the black tile.
constexpr Entry PALETTE[] = {
    {0, 0, 0, 0},       {0, 0, 0, 1},       {1, 124, 124, 124}, {2, 188, 188, 188}, {3, 248, 248, 248},
    {4, 252, 252, 252}, {5, 0, 0, 252},     {6, 0, 120, 248},   {7, 60, 188, 252},  {8, 164, 228, 252},
    {9, 0, 0, 188},     {10, 0, 88, 248},   {11, 104, 136, 252}, {12, 184, 184, 248}, {13, 66, 40, 188},
    {14, 104, 68, 252}, {15, 152, 120, 248}, {16, 216, 184, 248}, {17, 148, 0, 132}, {18, 216, 0, 204},
    {19, 248, 120, 248}, {20, 248, 184, 248}, {21, 168, 0, 32},  {22, 228, 0, 88},   {23, 248, 88, 152},
    {24, 248, 164, 192}, {25, 168, 16, 0},   {26, 248, 56, 0},   {27, 248, 120, 88}, {28, 240, 208, 176},
    {29, 136, 20, 0},   {30, 228, 92, 16},  {31, 252, 160, 68}, {32, 252, 224, 168}, {33, 0, 64, 88},
    {34, 0, 136, 136},  {35, 0, 232, 216},  {36, 0, 252, 252},  {37, 0, 88, 0},     {38, 0, 168, 68},
    {39, 88, 248, 152}, {40, 184, 248, 216}, {41, 0, 104, 0},   {42, 0, 168, 0},    {43, 88, 216, 84},
    {44, 184, 248, 184}, {45, 0, 120, 0},   {46, 0, 184, 0},    {47, 184, 248, 24}, {48, 216, 248, 120},
    {49, 80, 48, 0},    {50, 172, 124, 0},  {51, 248, 184, 0},  {52, 248, 216, 120}, {53, 0, 0, 141},
    {54, 0, 0, 105},    {55, 38, 22, 105},  {56, 83, 0, 74},    {57, 94, 0, 18},    {58, 94, 9, 0},
    {59, 76, 11, 0},    {60, 45, 27, 0},    {61, 0, 67, 0},     {62, 0, 58, 0},     {63, 0, 49, 0},
    {64, 0, 36, 49},    {65, 70, 70, 70},   {66, 255, 255, 255}, {67, 100, 100, 100}, {68, 15, 151, 151},
    {69, 243, 107, 31}, {70, 15, 183, 83},  {71, 231, 15, 219}, {72, 15, 135, 255}, {73, 119, 151, 255},
    {74, 187, 139, 15}, {75, 68, 40, 188},  {76, 53, 37, 120},  {77, 15, 15, 255},  {78, 15, 103, 15},
    {79, 255, 231, 135}, {80, 119, 83, 255}, {81, 183, 31, 15}, {82, 255, 71, 15},
};

std::string TileName(int tile) {
  // Room for two digits and the terminator, so tile numbers must stay within 0..99; snprintf would
  // cut 100 to "10".
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02d", tile);
  return std::string(TILE_PREFIX) + digits;
}

// Packs the colour into one number: (0, 120, 248) gives 120 * 256 + 248 = 30968. Keys are unique
// only for components in 0..255, since (0, 0, 256) and (0, 1, 0) both give 256.
int Key(int r, int g, int b) { return r * 65536 + g * 256 + b; }

const std::unordered_map<int, std::string>& Colors() {
  static const std::unordered_map<int, std::string> colors = [] {
    std::unordered_map<int, std::string> table;
    // emplace keeps the first entry, so if two tiles list the same colour the earlier one is used.
    for (const Entry& e : PALETTE) table.emplace(Key(e.r, e.g, e.b), TileName(e.tile));
    return table;
  }();
  return colors;
}

} // namespace

// There is no nearest match: a colour one step off a palette entry is logged and then throws.
std::string colorKey(int r, int g, int b) {
  const auto found = Colors().find(Key(r, g, b));
  if (found != Colors().end()) return found->second;
  const std::string line =
      "Color not found: (" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
  Log::Write(Log::error, line);
  throw EngineException("The map palette has no tile for the colour (" + std::to_string(r) + ", " +
                        std::to_string(g) + ", " + std::to_string(b) + ")");
}

namespace Map {

const std::vector<PaletteTile>& PaletteTiles() {
  static const std::vector<PaletteTile> tiles = [] {
    std::vector<PaletteTile> list;
    for (const Entry& e : PALETTE) list.push_back({TileName(e.tile), Color(e.r, e.g, e.b)});
    return list;
  }();
  return tiles;
}

// Adds 15 to each component and stops at 255; the sum is an int, so it cannot wrap first. Tile
// 26's (248, 56, 0) becomes (255, 71, 15), which is tile 82. The result is not always in PALETTE:
// black gives (15, 15, 15), for which colorKey throws. A new map colour therefore needs its
// lighter shade listed too if that shade is looked up there.
Color PortalColor(const Color& mapColor) {
  const auto brighter = [](unsigned char c) { return static_cast<unsigned char>(std::min(255, c + 15)); };
  return Color(brighter(mapColor.red), brighter(mapColor.green), brighter(mapColor.blue));
}

} // namespace Map
} // namespace Velkor
