#include "samplecontent/sheet.h"

#include <algorithm>

namespace Velkor::Sample {

namespace {
constexpr int FRAMES_PER_ROW = 16;
} // namespace

void Sheet::addFrame(const std::string& track, Content::Image frame) {
  const auto index = static_cast<int32_t>(frames.size());
  frames.push_back(std::move(frame));
  tracks.push_back(Track{track, index, index, 1});
}

Content::Image Sheet::image() const {
  const int count = static_cast<int>(frames.size());
  const int columns = std::min(FRAMES_PER_ROW, count);
  const int rows = (count + FRAMES_PER_ROW - 1) / FRAMES_PER_ROW;
  Content::Image sheet = Content::Image::Filled(columns * frameWidth, rows * frameHeight, 0, 0, 0, 0);
  for (int i = 0; i < count; ++i) {
    const int left = (i % FRAMES_PER_ROW) * frameWidth;
    const int top = (i / FRAMES_PER_ROW) * frameHeight;
    for (int y = 0; y < frameHeight; ++y)
      std::copy_n(&frames[i].rgba[static_cast<size_t>(y) * frameWidth * 4], frameWidth * 4,
                  &sheet.rgba[(static_cast<size_t>(top + y) * sheet.width + left) * 4]);
  }
  return sheet;
}

void AddPicture(const std::string& name, const Content::Image& picture, AtlasBuilder& atlas,
                Content::ResourcePack& pack) {
  atlas.place(name, picture, pack);
  Resource resource;
  resource.name = name;
  resource.atlasKey = name;
  pack.add(resource);
}

void AddSheet(const std::string& name, const Sheet& sheet, AtlasBuilder& atlas, Content::ResourcePack& pack) {
  atlas.place(name, sheet.image(), pack);
  Resource resource;
  resource.name = name;
  resource.atlasKey = name;
  resource.animated = true;
  resource.trackCollection = TrackCollection{sheet.frameWidth, sheet.frameHeight, sheet.tracks};
  pack.add(resource);
}

} // namespace Velkor::Sample
