#include "samplecontent/atlasbuilder.h"

#include "samplecontent/painter.h"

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
  Painter painter(atlas);
  for (const auto& p : placed_) painter.paste(p.picture, p.x, p.y);
  return atlas;
}

} // namespace Velkor::Sample
