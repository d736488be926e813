/*
 * Packs many pictures into one atlas of fixed width. Pictures are only collected at first; `build`
 * then picks positions, tallest first, along a skyline, and afterwards walks the list in its
 * original order to map the entries and paint. Packs are held as pointers, so each must outlive
 * the call to `build`.
 */
#include "samplecontent/atlasbuilder.h"

#include "samplecontent/painter.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace Velkor::Sample {

// Refusing a too wide picture here is what lets `build` find a span for each one: the leftmost
// span starts at x 0, where width_ is enough.
void AtlasBuilder::place(const std::string& entry, const Content::Image& picture, Content::ResourcePack& pack) {
  if (picture.width > width_) throw std::invalid_argument("Picture wider than the atlas: " + entry);
  placed_.push_back({entry, picture, &pack});
}

Content::Image AtlasBuilder::build() {
  std::vector<size_t> order(placed_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return placed_[a].picture.height > placed_[b].picture.height; });
  // Skyline, bottom left: each picture goes where its top ends lowest.
  struct Span {
    int x, y, width;
  };
  std::vector<Span> skyline{{0, 0, width_}};
  int used = 0;
  for (size_t i : order) {
    Placed& p = placed_[i];
    size_t best = skyline.size();
    int bestY = 0;
    for (size_t s = 0; s < skyline.size(); ++s) {
      // Spans run from left to right, so once one starts too far right, the rest do too.
      if (skyline[s].x + p.picture.width > width_) break;
      int top = 0;
      for (size_t t = s; t < skyline.size() && skyline[t].x < skyline[s].x + p.picture.width; ++t)
        top = std::max(top, skyline[t].y);
      if (best == skyline.size() || top < bestY) {
        best = s;
        bestY = top;
      }
    }
    p.x = skyline[best].x;
    p.y = bestY;
    used = std::max(used, bestY + p.picture.height);
    // The picture's top replaces the spans it covers; a span it covers in part keeps its rest.
    const int right = p.x + p.picture.width;
    std::vector<Span> next(skyline.begin(), skyline.begin() + static_cast<long>(best));
    // In an atlas 64 wide, a 16 x 32 picture leaves {0, 32, 16} and {16, 0, 48}; a 32 x 16 one
    // then lands at x 16 and cuts the second span to {48, 0, 16}.
    next.push_back({p.x, bestY + p.picture.height, p.picture.width});
    for (size_t t = best; t < skyline.size(); ++t) {
      const Span& span = skyline[t];
      if (span.x + span.width <= right) continue;
      if (span.x < right) next.push_back({right, span.y, span.x + span.width - right});
      else next.push_back(span);
    }
    skyline.clear();
    for (const Span& span : next) {
      if (!skyline.empty() && skyline.back().y == span.y) skyline.back().width += span.width;
      else skyline.push_back(span);
    }
  }

  // The height is a power of two: 40 used rows give 64, and no pictures at all give 1.
  int height = 1;
  while (height < used) height *= 2;
  Content::Image atlas = Content::Image::Filled(width_, height, 0, 0, 0, 0);
  Painter painter(atlas);
  for (const Placed& p : placed_) {
    p.pack->map(p.entry, Pak::AtlasTexel{p.x, p.y, p.picture.width, p.picture.height});
    painter.paste(p.picture, p.x, p.y);
  }
  return atlas;
}

} // namespace Velkor::Sample
