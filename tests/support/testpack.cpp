/*
 * Paints solid rectangles into one image in memory and records a resource and an atlas rectangle
 * for each picture or sheet. Pictures and sheets can be added in any order, and build then joins
 * image and records in a file and parses that file into an atlas. Callers choose the rectangles
 * themselves, so these must lie inside the image and apart from each other.
 */
#include "support/testpack.h"

#include <cstring>

namespace Velkor::Tests {

TestPack::TestPack(int width, int height) : image_(Content::Image::Filled(width, height, 0, 0, 0, 0)) {}

void TestPack::paint(int x, int y, int width, int height, Rgba colour) {
  // A pixel starts at byte (row * width + column) * 4: in an image 128 wide, column 32 of row 1 is
  // at (128 + 32) * 4 = 640. The copy relies on Rgba being four bytes in the order r, g, b, a.
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column)
      std::memcpy(&image_.rgba[(static_cast<size_t>(row) * image_.width + column) * 4], &colour, 4);
}

// The resource is taken by value, so its atlas key can be set here; using the name as key ties it
// to its own rectangle.
void TestPack::add(Resource resource, const Pak::AtlasTexel& rectangle) {
  resource.atlasKey = resource.name;
  pack_.map(resource.atlasKey, rectangle);
  pack_.add(resource);
}

void TestPack::addImage(const std::string& name, int x, int y, int width, int height, Rgba colour) {
  paint(x, y, width, height, colour);
  Resource resource;
  resource.name = name;
  add(resource, Pak::AtlasTexel{x, y, width, height});
}

void TestPack::addSheet(const std::string& name, int x, int y, int frameWidth, int frameHeight,
                        const std::vector<Rgba>& frames, const std::vector<Track>& tracks) {
  // Frame i starts i frame widths to the right: the second 16 pixel frame of a sheet at x 32
  // starts at 48.
  for (size_t i = 0; i < frames.size(); ++i)
    paint(x + static_cast<int>(i) * frameWidth, y, frameWidth, frameHeight, frames[i]);
  Resource resource;
  resource.name = name;
  resource.animated = true;
  resource.trackCollection = TrackCollection{frameWidth, frameHeight, tracks};
  // The rectangle spans all the frames, so two frames of 16 x 16 give 32 x 16.
  add(resource, Pak::AtlasTexel{x, y, frameWidth * static_cast<int>(frames.size()), frameHeight});
}

std::unique_ptr<Pak::Atlas> TestPack::build(const std::string& path) const {
  // The image joins only a copy of the pack, which keeps build const and lets it run again after
  // further additions.
  Content::ResourcePack pack = pack_;
  pack.image(image_);
  pack.write(path, Content::Compression::Raw);
  return Pak::Atlas::Parse(path);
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
  // Each sheet here is 32 x 16 pixels: three stand side by side from x 0, 32 and 64, and the
  // fourth starts the next row at y 16.
  pack.addSheet("RESOURCES\\FONT\\DEFAULT", 0, 0, 16, 16, {clear, white}, glyphs);
  pack.addSheet("RESOURCES\\FONT\\SMALL-GUI", 32, 0, 16, 16, {clear, white}, glyphs);
  pack.addSheet("RESOURCES\\INPUT\\CONTROLLEROVERLAY_XBOX", 64, 0, 16, 16, {green, cyan},
                {{"a", 0, 0, 1}, {"default", 1, 1, 1}, {"unknown", 1, 1, 1}});
  pack.addSheet("RESOURCES\\INPUT\\CONTROLLEROVERLAY_KEYBOARD", 0, 16, 16, 16, {yellow, cyan},
                {{"xl_space", 0, 0, 1}, {"default", 1, 1, 1}});
  return pack;
}

} // namespace Velkor::Tests
