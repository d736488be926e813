/*
 * Packs equally sized frames into one grid image and registers pictures with the atlas and the
 * resource pack. Frames and their tracks gather in a Sheet first; AddSheet then lays them out
 * through image(), places the result in the atlas and adds a resource whose atlas key is the same
 * name.
 */
#include "samplecontent/sheet.h"

#include "samplecontent/painter.h"

#include <algorithm>

namespace Velkor::Sample {

namespace {
constexpr int FRAMES_PER_ROW = 16;
} // namespace

void Sheet::addFrame(const std::string& track, Content::Image frame) {
  // Taken before the push, so it is the new frame's own position; the track starts and ends on it.
  const auto index = static_cast<int32_t>(frames.size());
  frames.push_back(std::move(frame));
  tracks.push_back(Track{track, index, index, 1});
}

Content::Image Sheet::image() const {
  const int count = static_cast<int>(frames.size());
  const int columns = std::min(FRAMES_PER_ROW, count);
  // Rounds up, so 17 frames take (17 + 15) / 16 = 2 rows; cells left over stay transparent.
  const int rows = (count + FRAMES_PER_ROW - 1) / FRAMES_PER_ROW;
  Content::Image sheet = Content::Image::Filled(columns * frameWidth, rows * frameHeight, 0, 0, 0, 0);
  Painter painter(sheet);
  for (int i = 0; i < count; ++i)
    painter.paste(frames[i], (i % FRAMES_PER_ROW) * frameWidth, (i / FRAMES_PER_ROW) * frameHeight);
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
  AddSheet(name, sheet, SurfaceProperty{}, atlas, pack);
}

void AddSheet(const std::string& name, const Sheet& sheet, const SurfaceProperty& property, AtlasBuilder& atlas,
              Content::ResourcePack& pack) {
  atlas.place(name, sheet.image(), pack);
  Resource resource;
  resource.name = name;
  resource.atlasKey = name;
  resource.animated = true;
  resource.trackCollection = TrackCollection{sheet.frameWidth, sheet.frameHeight, sheet.tracks};
  resource.property = property;
  pack.add(resource);
}

} // namespace Velkor::Sample
