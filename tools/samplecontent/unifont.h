#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace Velkor::Sample {

// One glyph of a .hex bitmap font: 16 rows, 8 or 16 pixels wide.
struct HexGlyph {
  int width = 8;
  std::array<uint16_t, 16> rows{}; // bit 15 is the leftmost pixel
  bool pixel(int x, int y) const { return (rows[y] >> (15 - x)) & 1; }
};

// Reads the glyphs of the given code points from a .hex font file ("XXXX:hexbits" lines).
std::unordered_map<uint32_t, HexGlyph> ReadHexFont(const std::string& path);

} // namespace Velkor::Sample
