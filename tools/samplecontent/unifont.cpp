/*
 * Reads chosen glyphs from a text font whose lines are a hexadecimal code point, a colon and the
 * glyph's bits, and turns packed UTF-8 units into code points. Reading stops once the wanted
 * glyphs are found; a wanted one that is damaged or absent throws.
 */
#include "samplecontent/unifont.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace Velkor::Sample {

namespace {

bool IsHex(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!std::isxdigit(c)) return false;
  return true;
}

} // namespace

HexFont ReadHexFont(const std::string& path, const std::set<uint32_t>& codePoints) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("Cannot read the bitmap font '" + path + "'");
  HexFont glyphs;
  std::string line;
  while (std::getline(in, line) && glyphs.size() < codePoints.size()) {
    const auto colon = line.find(':');
    // Six digits at most keep the value within 32 bits; other lines are skipped.
    if (colon == std::string::npos || colon > 6 || !IsHex(line.substr(0, colon))) continue;
    const auto codePoint = static_cast<uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    if (codePoints.count(codePoint) == 0) continue;
    const std::string bits = line.substr(colon + 1);
    if ((bits.size() != 32 && bits.size() != 64) || !IsHex(bits))
      throw std::runtime_error(path + ": damaged glyph " + line.substr(0, colon));
    HexGlyph glyph;
    // Sixteen rows of two digits make 32, of four digits 64.
    glyph.width = bits.size() == 32 ? 8 : 16;
    const size_t digits = glyph.width / 4;
    for (size_t row = 0; row < 16; ++row) {
      const auto value = static_cast<uint16_t>(std::stoul(bits.substr(row * digits, digits), nullptr, 16));
      // Narrow rows move to the high byte, so the leftmost pixel is bit 15 at both widths: 0x18
      // becomes 0x1800.
      glyph.rows[row] = glyph.width == 8 ? static_cast<uint16_t>(value << 8) : value;
    }
    glyphs[codePoint] = glyph;
  }
  for (uint32_t codePoint : codePoints) {
    if (glyphs.count(codePoint) == 0) {
      char name[16];
      std::snprintf(name, sizeof(name), "U+%04X", codePoint);
      throw std::runtime_error(path + ": no glyph for " + name);
    }
  }
  return glyphs;
}

uint32_t CodePointOfUnit(uint32_t unit) {
  if (unit < 0x80) return unit;
  // The lead byte is highest: 0xC3A9 gives 3 << 6 | 0x29, which is 0xE9.
  if (unit < 0x10000) return ((unit >> 8) & 0x1F) << 6 | (unit & 0x3F);
  if (unit < 0x1000000) return ((unit >> 16) & 0x0F) << 12 | ((unit >> 8) & 0x3F) << 6 | (unit & 0x3F);
  return ((unit >> 24) & 0x07) << 18 | ((unit >> 16) & 0x3F) << 12 | ((unit >> 8) & 0x3F) << 6 | (unit & 0x3F);
}

} // namespace Velkor::Sample
