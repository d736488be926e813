#pragma once

#include <string>

namespace Velkor {

// An RGB colour; opacity lives in the surface's colour vector.
struct Color {
  Color() = default;
  Color(unsigned char red, unsigned char green, unsigned char blue) : red(red), green(green), blue(blue) {}
  // "#AARRGGBB" or "#RRGGBB" (the alpha pair is not read). Texts shorter than
  // 7 characters raise std::out_of_range; a field without hex digits reads 0.
  explicit Color(const std::string& text);

  bool operator==(const Color& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }

  unsigned char red = 0;
  unsigned char green = 0;
  unsigned char blue = 0;

  static const Color White;
  static const Color Red;
  static const Color LightGrey;
  static const Color LightBlue;
  static const Color LightGreen;
  static const Color LightYellow;
  static const Color Green;
  static const Color LighterBlue;
  static const Color CharmMagic;
  static const Color CharmMovement;
  static const Color CharmCombat;
  static const Color MenuRed;
};

} // namespace Velkor
