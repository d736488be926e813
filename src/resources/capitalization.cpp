/*
 * Builds the upper-case table once, during static initialization, so initializers in other source
 * files must not rely on Caps, and lowers ASCII letters separately.
 */
#include "resources/capitalization.h"

#include <cctype>

namespace Velkor {

namespace {
std::unordered_map<uint32_t, uint32_t> BuildCaps() {
  std::unordered_map<uint32_t, uint32_t> caps;
  for (uint32_t letter = 'a'; letter <= 'z'; ++letter) caps.emplace(letter, letter - 'a' + 'A');
  caps.emplace(0xC3A4, 0xC384); // ä Ä
  caps.emplace(0xC3A5, 0xC385); // å Å
  caps.emplace(0xC3A9, 0xC389); // é É
  caps.emplace(0xC3B6, 0xC396); // ö Ö
  // These map to themselves, so a lookup finds them like the letters.
  for (uint32_t same : {' ', '~', '$', '#', '@', '!', '"', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/',
                        ':', '?', '\\', '_'})
    caps.emplace(same, same);
  for (uint32_t digit = '0'; digit <= '9'; ++digit) caps.emplace(digit, digit);
  caps.emplace(0xE28093, 0xE28093); // en dash
  return caps;
}
} // namespace

const std::unordered_map<uint32_t, uint32_t> Caps = BuildCaps();

std::string LowerAscii(std::string text) {
  // tolower is undefined for negative values other than EOF, which bytes from 0x80 up can be as
  // plain char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

} // namespace Velkor
