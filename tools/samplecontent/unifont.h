#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace Velkor::Sample {

// One glyph of a .hex bitmap font: 16 rows, 8 or 16 pixels wide.
struct HexGlyph {
  int width = 8;
  std::array<uint16_t, 16> rows{}; // bit 15 is the leftmost pixel
  bool pixel(int x, int y) const { return (rows[y] >> (15 - x)) & 1; }
};

using HexFont = std::unordered_map<uint32_t, HexGlyph>;

// Reads the glyphs of the given code points from a .hex font file ("XXXX:hexbits"
// lines). A code point the file lacks, or a damaged line for one, throws
// std::runtime_error naming the file.
HexFont ReadHexFont(const std::string& path, const std::set<uint32_t>& codePoints);

// The code point of a character unit: its UTF-8 bytes packed big-endian.
uint32_t CodePointOfUnit(uint32_t unit);

} // namespace Velkor::Sample
