#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velkor::Tests {

// One picture of a window as the X server shows it, 0xRRGGBB per pixel.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

} // namespace Velkor::Tests
