/*
 * Splits UTF-8 text into packed character units and maps them to upper case; the constructor and
 * Count both step by UnitLength, so their counts agree even for malformed text.
 */
#include "resources/utf8string.h"

#include "resources/capitalization.h"

namespace Velkor {

namespace {
size_t UnitLength(unsigned char lead) {
  if (lead < 0xC0) return 1; // ASCII and stray continuation bytes
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}
} // namespace

UTF8String::UTF8String(const std::string& text) {
  // A unit takes at least one byte, so the byte count is an upper bound.
  units_.reserve(text.size());
  size_t position = 0;
  while (position < text.size()) {
    const size_t length = UnitLength(static_cast<unsigned char>(text[position]));
    uint32_t unit = 0;
    // A sequence cut short by the end of the text is padded with zero bytes.
    for (size_t i = 0; i < length; ++i) {
      const size_t at = position + i;
      // A lone E2 at the end of the text becomes 0xE20000.
      unit = unit << 8 | (at < text.size() ? static_cast<unsigned char>(text[at]) : 0u);
    }
    units_.push_back(unit);
    position += length;
  }
}

uint64_t UTF8String::Count(const std::string& text) {
  uint64_t count = 0;
  for (size_t position = 0; position < text.size(); position += UnitLength(static_cast<unsigned char>(text[position])))
    ++count;
  return count;
}

UTF8String UTF8String::uppercase() const {
  std::vector<uint32_t> result;
  result.reserve(units_.size());
  for (uint32_t unit : units_) {
    // Caps is searched by packed unit, so each unit maps to exactly one and the length stays the
    // same.
    const auto upper = Caps.find(unit);
    result.push_back(upper != Caps.end() ? upper->second : unit);
  }
  return UTF8String(std::move(result));
}

} // namespace Velkor
