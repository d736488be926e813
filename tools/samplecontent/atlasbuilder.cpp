#include "samplecontent/atlasbuilder.h"

#include <algorithm>
#include <stdexcept>

namespace Velkor::Sample {

void AtlasBuilder::place(const std::string& entry, const Content::Image& picture, Content::ResourcePack& pack) {
  if (picture.width > width_) throw std::invalid_argument("Picture wider than the atlas: " + entry);
  if (cursorX_ + picture.width > width_) {
    cursorX_ = 0;
    cursorY_ += rowHeight_;
    rowHeight_ = 0;
  }
  placed_.push_back({picture, cursorX_, cursorY_});
  Pak::AtlasTexel texel;
  texel.x = cursorX_;
  texel.y = cursorY_;
  texel.width = picture.width;
  texel.height = picture.height;
  pack.map(entry, texel);
  cursorX_ += picture.width;
  rowHeight_ = std::max(rowHeight_, picture.height);
}

Content::Image AtlasBuilder::image() const {
  int height = 1;
  while (height < cursorY_ + rowHeight_) height *= 2;
  Content::Image atlas = Content::Image::Filled(width_, height, 0, 0, 0, 0);
  for (const auto& p : placed_)
    for (int y = 0; y < p.picture.height; ++y)
      std::copy_n(&p.picture.rgba[static_cast<size_t>(y) * p.picture.width * 4], p.picture.width * 4,
                  &atlas.rgba[(static_cast<size_t>(p.y + y) * width_ + p.x) * 4]);
  return atlas;
}

} // namespace Velkor::Sample
