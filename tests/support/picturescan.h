#pragma once

#include "support/gameharness.h"
#include "support/wholegame.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Velkor::Tests {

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

// Earth under grass.
inline int GrassPixels(const Picture& picture) {
  int count = 0;
  for (uint32_t p : picture.pixels) count += Grass(p);
  return count;
}

// Black, or nearly.
inline int Black(const Picture& picture) {
  int count = 0;
  for (uint32_t p : picture.pixels) count += ((p >> 16) & 0xff) < 8 && ((p >> 8) & 0xff) < 8 && (p & 0xff) < 8;
  return count;
}

} // namespace Velkor::Tests
