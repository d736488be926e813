/*
 * Assembles a texture atlas in memory so that tests need no picture files. Each add call paints
 * solid blocks into one RGBA buffer, which starts fully transparent, and records the same name in
 * the mappings and the index. build() then encodes the buffer as PNG and passes it on with both
 * tables, so everything has to be added before it.
 */
#include "testpack.h"

#include <stb_image_write.h>

#include <cstring>

namespace Velkor::Tests {

TestPack::TestPack(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

void TestPack::paint(int x, int y, int width, int height, Rgba colour) {
  // Rows are stored one after another, four bytes a pixel: in an image 128 wide, pixel (16, 1)
  // starts at byte (128 + 16) * 4 = 576. Nothing is clipped, so the rectangle must lie inside the
  // image.
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column)
      std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + column) * 4], &colour, 4);
}

void TestPack::addImage(const std::string& name, int x, int y, int width, int height, Rgba colour) {
  paint(x, y, width, height, colour);
  mappings_[name] = Pak::AtlasTexel{x, y, width, height};
  Resource resource;
  resource.atlasKey = name;
  resource.name = name;
  index[name] = resource;
}

void TestPack::addSheet(const std::string& name, int x, int y, int frameWidth, int frameHeight,
                        const std::vector<Rgba>& frames, const std::vector<Track>& tracks) {
  for (size_t i = 0; i < frames.size(); ++i)
    paint(x + static_cast<int>(i) * frameWidth, y, frameWidth, frameHeight, frames[i]);
  // The mapping covers the whole strip, while the track collection keeps the size of a single
  // frame: two frames of 16 map to a width of 32.
  mappings_[name] = Pak::AtlasTexel{x, y, frameWidth * static_cast<int>(frames.size()), frameHeight};
  Resource resource;
  resource.atlasKey = name;
  resource.name = name;
  resource.animated = true;
  resource.trackCollection = TrackCollection{frameWidth, frameHeight, tracks};
  index[name] = resource;
}

std::unique_ptr<Pak::Atlas> TestPack::build() const {
  std::string png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
      },
      &png, width_, height_, 4, pixels_.data(), width_ * 4);
  // The Atlas gets a heap copy because the local string is gone once this returns; each call makes
  // a new one.
  auto* image = new unsigned char[png.size()];
  std::memcpy(image, png.data(), png.size());
  return std::make_unique<Pak::Atlas>(index, mappings_, image, static_cast<long>(png.size()));
}

TestPack GlyphPack() {
  const Rgba clear{0, 0, 0, 0};
  const Rgba white{255, 255, 255, 255};
  const Rgba green{0, 255, 0, 255};
  const Rgba cyan{0, 255, 255, 255};
  const Rgba yellow{255, 255, 0, 255};
  TestPack pack(128, 64);
  // Fonts: a blank space and a solid block for every letter used.
  const std::vector<Track> glyphs = {{"_0x20", 0, 0, 1}, {"_0x41", 1, 1, 1}, {"_0x42", 1, 1, 1},
                                     {"_0x43", 1, 1, 1}, {"_0x44", 1, 1, 1}, {"_0x45", 1, 1, 1},
                                     {"_0x31", 1, 1, 1}, {"_0x30", 1, 1, 1}, {"_0x39", 1, 1, 1}};
  // Sheets must not overlap in the 128 by 64 image. Each is two frames, 32 pixels, wide: three
  // share the top row at x 0, 32 and 64, and the keyboard sheet starts a second row at y 16.
  pack.addSheet("RESOURCES\\FONT\\DEFAULT", 0, 0, 16, 16, {clear, white}, glyphs);
  pack.addSheet("RESOURCES\\FONT\\SMALL-GUI", 32, 0, 16, 16, {clear, white}, glyphs);
  pack.addSheet("RESOURCES\\INPUT\\CONTROLLEROVERLAY_XBOX", 64, 0, 16, 16, {green, cyan},
                {{"a", 0, 0, 1}, {"default", 1, 1, 1}, {"unknown", 1, 1, 1}});
  pack.addSheet("RESOURCES\\INPUT\\CONTROLLEROVERLAY_KEYBOARD", 0, 16, 16, 16, {yellow, cyan},
                {{"xl_space", 0, 0, 1}, {"default", 1, 1, 1}});
  return pack;
}

} // namespace Velkor::Tests
