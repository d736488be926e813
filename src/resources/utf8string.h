#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velkor {

// Walks the units of a UTF8String by index.
class CodepointIterator {
public:
  CodepointIterator(const std::vector<uint32_t>& units, uint64_t index) : units_(units), index_(index) {}
  const uint32_t& operator*() const { return units_[index_]; }
  CodepointIterator& operator++() {
    ++index_;
    return *this;
  }
  // Only the positions are compared.
  bool operator==(const CodepointIterator& other) const { return index_ == other.index_; }
  bool operator!=(const CodepointIterator& other) const { return !(*this == other); }

private:
  const std::vector<uint32_t>& units_;
  uint64_t index_;
};

// Text split into character units: each character's UTF-8 bytes packed big-endian
// into 32 bits (ä, C3 A4, is 0xC3A4). Units are not decoded code points, and
// malformed sequences are kept as they come.
class UTF8String {
public:
  explicit UTF8String(const std::string& text);
  explicit UTF8String(std::vector<uint32_t> units) : units_(std::move(units)) {}

  uint64_t codepoints() const { return units_.size(); }
  uint32_t operator[](int n) const { return units_[n]; }
  CodepointIterator begin() const { return CodepointIterator(units_, 0); }
  CodepointIterator end() const { return CodepointIterator(units_, units_.size()); }
  bool operator==(const UTF8String& other) const { return units_ == other.units_; }
  bool operator!=(const UTF8String& other) const { return !(*this == other); }

  // Every unit with an entry in Caps replaced by its upper-case unit.
  UTF8String uppercase() const;

  // codepoints() of UTF8String(text), without building the units.
  static uint64_t Count(const std::string& text);

private:
  std::vector<uint32_t> units_;
};

} // namespace Velkor
