#pragma once

#include "content/packwriter.h"

#include <cstdint>

namespace Velkor::Sample {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Linear mix of two colours, t from 0 (a) to 1 (b).
Rgba Mix(const Rgba& a, const Rgba& b, double t);

// A repeatable value in [0, 1) for a pixel, so pictures come out the same on every build.
double Noise(int x, int y, uint32_t seed);

// Drawing on an image; every call clips to the image.
class Painter {
public:
  explicit Painter(Content::Image& image) : image_(image) {}

  void put(int x, int y, const Rgba& colour);
  void fill(int x, int y, int width, int height, const Rgba& colour);
  // The one-pixel outline of the rectangle.
  void frame(int x, int y, int width, int height, const Rgba& colour);
  // Copies a whole picture, pixels and alpha, with its top left corner at (x, y); it must fit.
  void paste(const Content::Image& picture, int x, int y);

private:
  Content::Image& image_;
};

} // namespace Velkor::Sample
