#include "render/color.h"

#include <cctype>

namespace Velkor {

const Color Color::White(255, 255, 255);
const Color Color::Red(248, 56, 0);
const Color Color::LightGrey(124, 124, 124);
const Color Color::LightBlue(0, 120, 248);
const Color Color::LightGreen(88, 216, 84);
const Color Color::LightYellow(248, 216, 120);
const Color Color::Green(0, 168, 0);
const Color Color::LighterBlue(60, 188, 252);
const Color Color::CharmMagic(88, 248, 152);
const Color Color::CharmMovement(60, 188, 252);
const Color Color::CharmCombat(228, 0, 88);
const Color Color::MenuRed(168, 16, 0);

namespace {
// The value of the run of hex digits at the start of the field (0 for none).
unsigned char HexField(const std::string& field) {
  unsigned value = 0;
  for (char c : field) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) break;
    value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  return static_cast<unsigned char>(value);
}
} // namespace

Color::Color(const std::string& text) {
  const std::string full = text.size() == 7 ? "#ff" + text.substr(1) : text;
  // substr raises std::out_of_range when a field starts past the end.
  red = HexField(full.substr(3, 2));
  green = HexField(full.substr(5, 2));
  blue = HexField(full.substr(7, 2));
}

} // namespace Velkor
