#pragma once

#include "content/packwriter.h"
#include "resources/atlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

struct Rgba {
  uint8_t r, g, b, a;
};

// A small resource pack made with the content library: an RGBA atlas painted with
// solid frames, each atlas entry a resource of the same name.
class TestPack {
public:
  TestPack(int width, int height);

  // One still picture of one colour.
  void addImage(const std::string& name, int x, int y, int width, int height, Rgba colour);
  // A sheet of frames laid left to right, one colour each, with named tracks.
  void addSheet(const std::string& name, int x, int y, int frameWidth, int frameHeight,
                const std::vector<Rgba>& frames, const std::vector<Track>& tracks);

  // Writes the pack to path and reads it back as the game does.
  std::unique_ptr<Pak::Atlas> build(const std::string& path) const;

private:
  void paint(int x, int y, int width, int height, Rgba colour);
  void add(Resource resource, const Pak::AtlasTexel& rectangle);

  Content::Image image_;
  Content::ResourcePack pack_;
};

// The fonts and glyph sets the text tests use: every glyph a frame of its own.
TestPack GlyphPack();

} // namespace Velkor::Tests
