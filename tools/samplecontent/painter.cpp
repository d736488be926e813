/*
 * Mixes colours, hashes pixel positions into repeatable noise and writes rectangles and pictures
 * into an image's RGBA bytes. Filling and outlining both end in the single-pixel write, which
 * holds the bounds check; pasting copies whole rows straight into the buffer without it.
 */
#include "samplecontent/painter.h"

#include <algorithm>
#include <cmath>

namespace Velkor::Sample {

Rgba Mix(const Rgba& a, const Rgba& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  const auto channel = [t](uint8_t from, uint8_t to) {
    // The bytes widen to int before subtracting, so a falling channel works: 200 to 100 at 0.25
    // gives 175.
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

double Noise(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // Keeps 24 bits and divides by 2^24, so 1.0 is never reached.
  return (h & 0xFFFFFF) / double(0x1000000);
}

void Painter::put(int x, int y, const Rgba& colour) {
  // Pixels outside are dropped, so filled shapes may overhang an edge.
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  auto* pixel = &image_.rgba[(static_cast<size_t>(y) * image_.width + x) * 4];
  pixel[0] = colour.r;
  pixel[1] = colour.g;
  pixel[2] = colour.b;
  pixel[3] = colour.a;
}

void Painter::fill(int x, int y, int width, int height, const Rgba& colour) {
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) put(column, row, colour);
}

void Painter::frame(int x, int y, int width, int height, const Rgba& colour) {
  fill(x, y, width, 1, colour);
  fill(x, y + height - 1, width, 1, colour);
  fill(x, y, 1, height, colour);
  fill(x + width - 1, y, 1, height, colour);
}

void Painter::paste(const Content::Image& picture, int x, int y) {
  for (int row = 0; row < picture.height; ++row)
    std::copy_n(&picture.rgba[static_cast<size_t>(row) * picture.width * 4], picture.width * 4,
                &image_.rgba[(static_cast<size_t>(y + row) * image_.width + x) * 4]);
}

} // namespace Velkor::Sample
