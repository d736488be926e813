#include "samplecontent/unifont.h"

#include <fstream>
#include <stdexcept>

namespace Velkor::Sample {

std::unordered_map<uint32_t, HexGlyph> ReadHexFont(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("Cannot read the bitmap font '" + path + "'");
  std::unordered_map<uint32_t, HexGlyph> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string bits = line.substr(colon + 1);
    if (bits.size() != 32 && bits.size() != 64) continue;
    HexGlyph glyph;
    glyph.width = bits.size() == 32 ? 8 : 16;
    const size_t digits = glyph.width / 4;
    for (int row = 0; row < 16; ++row) {
      const auto value = static_cast<uint16_t>(std::stoul(bits.substr(row * digits, digits), nullptr, 16));
      glyph.rows[row] = glyph.width == 8 ? static_cast<uint16_t>(value << 8) : value;
    }
    glyphs[static_cast<uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = glyph;
  }
  return glyphs;
}

} // namespace Velkor::Sample
