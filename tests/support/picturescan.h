#pragma once

#include "support/gameharness.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Velkor::Tests {

// Colours of the sample content told apart in read-back pictures.
struct Rgb {
  int r, g, b;
};

constexpr int COLOUR_TOLERANCE = 6;

inline bool Near(uint32_t pixel, const Rgb& colour) {
  const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
  return std::abs(r - colour.r) <= COLOUR_TOLERANCE && std::abs(g - colour.g) <= COLOUR_TOLERANCE &&
         std::abs(b - colour.b) <= COLOUR_TOLERANCE;
}

// Where a colour shows: its bounding box and how many pixels.
struct Box {
  int left = std::numeric_limits<int>::max();
  int top = std::numeric_limits<int>::max();
  int right = -1;
  int bottom = -1;
  int count = 0;
  int centreX() const { return (left + right) / 2; }
};

inline Box Find(const Picture& picture, const Rgb& colour) {
  Box box;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (Near(picture.at(x, y), colour)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
        ++box.count;
      }
  return box;
}

inline int Count(const Picture& picture, const Rgb& colour) {
  int count = 0;
  for (uint32_t p : picture.pixels) count += Near(p, colour);
  return count;
}

// Pixels near the colour within the part of the picture from (left, top) to (right, bottom),
// given as fractions of its size.
inline int Count(const Picture& picture, const Rgb& colour, float left, float top, float right, float bottom) {
  int found = 0;
  for (int y = static_cast<int>(picture.height * top); y < static_cast<int>(picture.height * bottom); ++y)
    for (int x = static_cast<int>(picture.width * left); x < static_cast<int>(picture.width * right); ++x)
      found += Near(picture.at(x, y), colour);
  return found;
}

// The share of pixels that differ clearly between two pictures of one window.
inline double Changed(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1.0;
  size_t changed = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const uint32_t p = a.pixels[i], q = b.pixels[i];
    int d = 0;
    for (int shift : {0, 8, 16})
      d += std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff));
    changed += d > 30;
  }
  return static_cast<double>(changed) / a.pixels.size();
}

// How many pixels differ between two pictures inside a box (-1 for pictures of two sizes).
inline int Changed(const Picture& before, const Picture& after, int left, int top, int right, int bottom) {
  if (before.width != after.width || before.height != after.height) return -1;
  int changed = 0;
  for (int y = std::max(0, top); y <= std::min(before.height - 1, bottom); ++y)
    for (int x = std::max(0, left); x <= std::min(before.width - 1, right); ++x)
      changed += before.at(x, y) != after.at(x, y);
  return changed;
}

// Black, or nearly.
inline int Black(const Picture& picture) {
  int count = 0;
  for (uint32_t p : picture.pixels) count += ((p >> 16) & 0xff) < 8 && ((p >> 8) & 0xff) < 8 && (p & 0xff) < 8;
  return count;
}

} // namespace Velkor::Tests
