#pragma once

#include "resources/atlas.h"
#include "resources/resource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

struct Rgba {
  uint8_t r, g, b, a;
};

// Builds a small resource pack in memory: an RGBA atlas image painted with solid
// frames, its mappings and a resource index (resource name = atlas key).
class TestPack {
public:
  TestPack(int width, int height);

  // One still picture of one colour.
  void addImage(const std::string& name, int x, int y, int width, int height, Rgba colour);
  // A sheet of frames laid left to right, one colour each, with named tracks.
  void addSheet(const std::string& name, int x, int y, int frameWidth, int frameHeight,
                const std::vector<Rgba>& frames, const std::vector<Track>& tracks);

  // The pack with the image encoded as PNG.
  std::unique_ptr<Pak::Atlas> build() const;

  ResourceIndex index;

private:
  void paint(int x, int y, int width, int height, Rgba colour);

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  Pak::AtlasMap mappings_;
};

// The fonts and glyph sets the text tests use: every glyph a frame of its own.
TestPack GlyphPack();

} // namespace Velkor::Tests
